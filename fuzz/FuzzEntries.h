#pragma once

#include <cstddef>
#include <cstdint>

// The entry functions shared by the fuzz targets and by the test that replays
// the seed corpus in normal builds. Each takes any bytes and must neither crash
// nor hang; a QGuiApplication must exist.
namespace FuzzEntries {
// Reads the bytes as an enhanced metafile, draws it onto a small image and lists its texts.
int emf(const std::uint8_t* data, std::size_t size);
// Writes the bytes to a file, opens it as a report file and fetches every page
// it claims to have, in an order that walks forwards and backwards.
int qrp(const std::uint8_t* data, std::size_t size);
// Its first byte picks a table and a locale; the rest is read and checked as
// that table's CSV file for an import.
int csv(const std::uint8_t* data, std::size_t size);
} // namespace FuzzEntries

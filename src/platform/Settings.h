#pragma once

#include <QString>
#include <QVariant>

// A choice the user makes once and the program keeps: its key in the settings
// file and its value while the file does not say.
struct BoolSetting {
    const char* key;
    bool fallback;
};

// The choices kept between runs, in odolog/odolog.conf (INI) under the user's
// configuration directory ($XDG_CONFIG_HOME, else ~/.config). Each call reads
// or writes the file, so that two copies of the program see each other's
// choices. With QStandardPaths' test mode the file lies in the test area.
namespace Settings {

// The keys, in one table.
inline constexpr BoolSetting EntryChecks{"Tools/EntryChecks", false};

QString fileName();

bool value(const BoolSetting& setting);
void setValue(const BoolSetting& setting, bool value);

// For keys of other kinds: an empty `fallback` when the file has none.
QVariant value(const QString& key, const QVariant& fallback = {});
void setValue(const QString& key, const QVariant& value);
void remove(const QString& key);

// The entry checks of the Tools menu: off unless the user turned them on.
inline bool entryChecks() {
    return value(EntryChecks);
}
inline void setEntryChecks(bool on) {
    setValue(EntryChecks, on);
}

} // namespace Settings

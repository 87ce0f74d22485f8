#pragma once

#include <QString>

// The program's web pages: the Help menu opens them, and the backup manager
// names the page of frequently asked questions.
namespace WebPages {
inline const QString homePage = QStringLiteral("https://odolog.example.org/");
inline const QString faqPage = QStringLiteral("https://odolog.example.org/faq.html");
inline const QString feedbackPage = QStringLiteral("https://odolog.example.org/feedback.html");
} // namespace WebPages

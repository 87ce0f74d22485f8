#include "platform/Settings.h"

#include "platform/OdologError.h"

#include <QSettings>
#include <QStandardPaths>

namespace {

QString keyOf(const BoolSetting& setting) {
    return QString::fromLatin1(setting.key);
}

void write(QSettings& file) {
    file.sync();
    if (file.status() != QSettings::NoError)
        throw OdologError(
            QStringLiteral("The settings could not be saved to %1.").arg(file.fileName()));
}

} // namespace

namespace Settings {

QString fileName() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/odolog/odolog.conf");
}

QVariant value(const QString& key, const QVariant& fallback) {
    const QSettings file(fileName(), QSettings::IniFormat);
    return file.value(key, fallback);
}

void setValue(const QString& key, const QVariant& value) {
    QSettings file(fileName(), QSettings::IniFormat);
    file.setValue(key, value);
    write(file);
}

void remove(const QString& key) {
    QSettings file(fileName(), QSettings::IniFormat);
    file.remove(key);
    write(file);
}

bool value(const BoolSetting& setting) {
    const QVariant v = value(keyOf(setting));
    // a value the file holds that is no truth value counts as not set
    if (!v.isValid() || !v.canConvert<bool>())
        return setting.fallback;
    const QString text = v.toString().trimmed().toLower();
    if (text == u"true" || text == u"1")
        return true;
    if (text == u"false" || text == u"0")
        return false;
    return setting.fallback;
}

void setValue(const BoolSetting& setting, bool on) {
    setValue(keyOf(setting), on);
}

} // namespace Settings

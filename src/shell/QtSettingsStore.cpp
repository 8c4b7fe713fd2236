#include "shell/QtSettingsStore.h"

#include <QByteArray>
#include <QStringList>

namespace marlume {

namespace {

QString toQString(const std::string& key) {
    return QString::fromStdString(key);
}

} // namespace

QtSettingsStore::QtSettingsStore()
    : settings_(open()) {}

QtSettingsStore::QtSettingsStore(const QString& filePath)
    : filePath_(filePath)
    , settings_(open()) {}

QtSettingsStore::~QtSettingsStore() = default;

std::unique_ptr<QSettings> QtSettingsStore::open() const {
    // NativeFormat is the INI format on Linux and names the file Marlume.conf.
    if (filePath_.isEmpty()) {
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                           QStringLiteral("Marlume"), QStringLiteral("Marlume"));
    }
    return std::make_unique<QSettings>(filePath_, QSettings::NativeFormat);
}

QString QtSettingsStore::fileName() const {
    return settings_->fileName();
}

std::optional<std::string> QtSettingsStore::data(const std::string& key) {
    const QVariant value = settings_->value(toQString(key));
    if (value.typeId() != QMetaType::QByteArray) {
        return std::nullopt;
    }
    const QByteArray bytes = value.toByteArray();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool QtSettingsStore::setData(const std::string& key, std::string_view bytes) {
    return write(key, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::optional<std::vector<std::string>> QtSettingsStore::stringList(const std::string& key) {
    const QVariant value = settings_->value(toQString(key));
    QStringList list;
    switch (value.typeId()) {
    case QMetaType::QStringList:
        list = value.toStringList();
        break;
    case QMetaType::QString:
        // The INI format cannot tell a one-element list from a plain text.
        list = QStringList{value.toString()};
        break;
    case QMetaType::QVariantList:
        for (const QVariant& element : value.toList()) {
            if (element.typeId() != QMetaType::QString) {
                return std::nullopt;
            }
            list.append(element.toString());
        }
        break;
    default:
        return std::nullopt;
    }
    std::vector<std::string> result;
    result.reserve(static_cast<std::size_t>(list.size()));
    for (const QString& text : list) {
        result.push_back(text.toStdString());
    }
    return result;
}

long long QtSettingsStore::integer(const std::string& key) {
    // Integers read back from the file as text; bytes are never integers.
    const QVariant stored = settings_->value(toQString(key));
    if (stored.typeId() == QMetaType::QByteArray) {
        return 0;
    }
    bool ok = false;
    const long long value = stored.toLongLong(&ok);
    return ok ? value : 0;
}

bool QtSettingsStore::setInteger(const std::string& key, long long value) {
    return write(key, QVariant::fromValue(static_cast<qlonglong>(value)));
}

bool QtSettingsStore::write(const std::string& key, const QVariant& value) {
    if (!settings_->isWritable()) {
        return false;
    }
    const QString name = toQString(key);
    const bool hadValue = settings_->contains(name);
    const QVariant previous = settings_->value(name);
    settings_->setValue(name, value);
    settings_->sync();
    if (settings_->status() == QSettings::NoError) {
        return true;
    }
    // The value did not reach the file: put back what is there, so later reads do not report a
    // value that was never stored. The status of a QSettings object stays failed once set, so
    // continue with a fresh one.
    if (hadValue) {
        settings_->setValue(name, previous);
    } else {
        settings_->remove(name);
    }
    settings_ = open();
    return false;
}

} // namespace marlume

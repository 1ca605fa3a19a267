#pragma once

#include "core/base/whole_file.h"
#include "core/storage/preference_value.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QObject>
#include <QString>

#include <optional>

namespace zendor {

// The key-value store behind AppPreferences: one JSON file whose values keep
// their kinds. Changes apply in memory at once and reach the file shortly
// after, written whole (writeWholeFile), so a crash or a full disk leaves the
// old file or the new one; a failed write keeps the changes pending for the next. A file that cannot be read is logged,
// kept aside as
// "<name>.corrupt" and treated as empty.
class PreferencesFileStore : public QObject {
    Q_OBJECT

public:
    explicit PreferencesFileStore(QString path, QObject* parent = nullptr);
    ~PreferencesFileStore() override;

    const QString& path() const { return path_; }
    // Whether the file was there at start but could not be read (and so was set aside).
    bool wasSetAside() const { return setAside_; }

    bool contains(const QString& key) const { return values_.contains(key); }
    std::optional<PreferenceValue> value(const QString& key) const;

    void set(const QString& key, PreferenceValue value);
    // Completes once the file no longer holds the key (or the write failed).
    QCoro::Task<> remove(QString key);

    // Writes pending changes now; false when the file could not be written.
    bool saveNow();
    // saveNow when anything is pending; true when nothing is.
    bool saveIfChanged() { return !dirty_ || saveNow(); }

signals:
    // After each write.
    void saved(bool ok);
    // Each failed write, the old file left as it was.
    void writeFailed(FileWriteFailure failure);

private:
    void load();
    void scheduleSave();

    QString path_;
    QMap<QString, PreferenceValue> values_;
    bool dirty_ = false;
    bool saveScheduled_ = false;
    bool setAside_ = false;
};

} // namespace zendor

/*
 * Keeps the preferences in a map that is read from a JSON file once, in the constructor, and
 * written back whole. A change touches the map, marks it dirty and queues one save on the event
 * loop; saveNow writes the file and announces the result through saved, which remove waits for.
 * Without a running event loop, changes reach the file only through a direct saveNow or
 * saveIfChanged, or in the destructor.
 */
#include "core/storage/preferences_file_store.h"

#include "core/base/json.h"
#include "core/base/private_files.h"
#include "core/base/whole_file.h"

#include <QCoro/QCoroSignal>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace zendor {
namespace {

// Gives nothing for a kind the preferences do not keep: null, an object, or an array with anything
// but texts in it, such as ["a", 1].
std::optional<PreferenceValue> fromJson(const Json& value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number_integer())
        return static_cast<qint64>(value.get<long long>());
    if (value.is_number_float())
        return value.get<double>();
    if (value.is_array()) {
        QStringList list;
        for (const Json& item : value) {
            if (!item.is_string())
                return std::nullopt;
            list << QString::fromStdString(item.get<std::string>());
        }
        return list;
    }
    return std::nullopt;
}

Json toJson(const PreferenceValue& value)
{
    return std::visit(
        [](const auto& v) -> Json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, QString>) {
                return v.toStdString();
            } else if constexpr (std::is_same_v<V, QStringList>) {
                Json list = Json::array();
                for (const QString& item : v)
                    list.push_back(item.toStdString());
                return list;
            } else {
                // A real stays a real: 1.0 is written as 1.0, not 1, so fromJson finds a float
                // again.
                return v;
            }
        },
        value);
}

} // namespace

PreferencesFileStore::PreferencesFileStore(QString path, QObject* parent) : QObject(parent), path_(std::move(path))
{
    load();
}

PreferencesFileStore::~PreferencesFileStore()
{
    // A queued save is dropped with the object, so pending changes are written here.
    if (dirty_)
        saveNow();
}

std::optional<PreferenceValue> PreferencesFileStore::value(const QString& key) const
{
    const auto found = values_.constFind(key);
    if (found == values_.constEnd())
        return std::nullopt;
    return *found;
}

void PreferencesFileStore::set(const QString& key, PreferenceValue value)
{
    values_.insert(key, value); // QHash copies: its values share their data
    scheduleSave();
}

QCoro::Task<> PreferencesFileStore::remove(QString key)
{
    if (!values_.remove(key))
        co_return;
    // The wait is set up before the save is queued, so the signal cannot be missed.
    auto written = qCoro(this, &PreferencesFileStore::saved);
    scheduleSave();
    co_await std::move(written);
}

void PreferencesFileStore::load()
{
    QFile file(path_);
    if (!file.exists())
        return;
    QString problem;
    if (!file.open(QIODevice::ReadOnly)) {
        problem = file.errorString();
    } else {
        try {
            const Json root = json::parse(file.readAll().toStdString());
            // Thrown to the second handler below, so a file holding just [] is set aside like a
            // broken one.
            if (!root.is_object())
                throw std::invalid_argument("not a JSON object");
            for (const auto& [key, stored] : root.items()) {
                if (auto value = fromJson(stored))
                    values_.insert(QString::fromStdString(key), *value);
                else
                    qWarning("Preferences %s: the value of \"%s\" has no known kind and is left out", qPrintable(path_),
                             key.c_str());
            }
            return;
        } catch (const Json::parse_error& e) {
            // The parser's message quotes what it read last, which may be a token.
            problem = QStringLiteral("not valid JSON at byte %1").arg(e.byte);
            values_.clear();
        } catch (const std::exception& e) {
            problem = QString::fromUtf8(e.what());
            values_.clear();
        }
    }
    // Closed before the rename, which Windows refuses for an open file; an older .corrupt file
    // goes first, since QFile::rename does not overwrite.
    file.close();
    setAside_ = true;
    const QString aside = path_ + QStringLiteral(".corrupt");
    QFile::remove(aside);
    const bool kept = QFile::rename(path_, aside);
    qWarning("Preferences %s cannot be read (%s); starting empty%s", qPrintable(path_), qPrintable(problem),
             kept ? qPrintable(QStringLiteral(", the old file is kept as ") + aside) : "");
}

void PreferencesFileStore::scheduleSave()
{
    dirty_ = true;
    // Changes made before the event loop runs again share one write: three calls of set queue one
    // save.
    if (saveScheduled_)
        return;
    saveScheduled_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared first, so that a change made in a slot of saveNow's signals queues a new
            // save.
            saveScheduled_ = false;
            saveNow();
        },
        Qt::QueuedConnection);
}

bool PreferencesFileStore::saveNow()
{
    Json root = Json::object();
    for (auto it = values_.constBegin(); it != values_.constEnd(); ++it)
        root[it.key().toStdString()] = toJson(it.value());
    preparePrivateFolder(QFileInfo(path_).absolutePath());
    const std::optional<FileWriteFailure> failure =
        writeWholeFile(path_, QByteArray::fromStdString(root.dump(2)) + '\n');
    // Set before the signals, so a change made in a slot keeps its own mark. After a failure
    // nothing is queued here: the next change, saveIfChanged or the destructor tries again.
    dirty_ = failure.has_value();
    if (failure) {
        qWarning("Preferences %s could not be written, the file keeps its earlier content: %s", qPrintable(path_),
                 qPrintable(failure->reason));
        emit writeFailed(*failure);
    }
    emit saved(!failure);
    return !failure;
}

} // namespace zendor

#include "moc_preferences_file_store.cpp"

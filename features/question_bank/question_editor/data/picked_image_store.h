#pragma once

#include "features/question_bank/api/database/local_data_source.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>

#include <functional>

namespace zendor::question_bank {

// Keeps copies of picked pictures in a folder the application owns, so a question keeps its
// picture when the user moves or deletes the file they picked, and removes the copies no
// question names any more.
class PickedImageStore {
public:
    // Asked at each copy: the signed-in account's folder; empty while none can be had.
    using Folder = std::function<QString()>;

    PickedImageStore(QString folder, LocalDataSource& questions);
    PickedImageStore(Folder folder, LocalDataSource& questions);

    // The path of a new copy under a unique name, held (never removed) until released.
    // Throws std::runtime_error when the file is not a readable picture or cannot be copied;
    // nothing is left behind then.
    QString keepCopy(const QString& source);
    // The editor that picked these copies is gone: what it saved is named by its questions.
    void release(const QStringList& copies);

    // Removes every file of the folder that no stored question names and no open editor holds.
    // Only regular files directly in the folder go: links and sub-folders are left alone, so
    // nothing outside it is reached. Failures are logged.
    QCoro::Task<> removeUnreferenced();

    QString folder() const { return folder_(); }

private:
    QStringList unheldFiles(const QString& folder) const;

    Folder folder_;
    LocalDataSource& questions_;
    QSet<QString> held_;
};

} // namespace zendor::question_bank

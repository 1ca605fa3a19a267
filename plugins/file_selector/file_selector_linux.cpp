#include "plugins/file_selector/file_selector_plugin.h"
#include "plugins/plugins.h"

#include <QApplication>
#include <QCalendar>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

#include <memory>

namespace zendor {

namespace {

QLocale persianLocale()
{
    return QLocale(QLocale::Persian, QLocale::Iran);
}

// Qt's file model writes sizes and dates in the system's English form whatever the dialog's
// locale, and such a date reads garbled right to left: the dialog shows them in Persian, the
// dates in the Persian calendar.
class PersianFileDetails : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == kSizeColumn && !files->isDir(source))
            return persianLocale().formattedDataSize(files->size(source));
        if (index.column() == kDateColumn)
            return persianLocale().toString(files->lastModified(source), QLocale::ShortFormat,
                                            QCalendar(QCalendar::System::Jalali));
        return QIdentityProxyModel::data(index, role);
    }

private:
    static constexpr int kSizeColumn = 1;
    static constexpr int kDateColumn = 3;
};

// Qt's own dialog speaks the application's Persian, right to left, with Qt's Persian
// translation (qt6-translations-l10n) installed while it is open. Without that translation it
// stays English and left to right: English text mirrored reads wrongly.
class DialogLanguage {
public:
    DialogLanguage()
    {
        auto translation = std::make_unique<QTranslator>();
        if (translation->load(persianLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
            QCoreApplication::installTranslator(translation.get())) {
            translator_ = std::move(translation);
        } else {
            qWarning("File selector: Qt's Persian translation is not installed; the dialog is in English");
        }
    }
    ~DialogLanguage()
    {
        if (translator_)
            QCoreApplication::removeTranslator(translator_.get());
    }
    DialogLanguage(const DialogLanguage&) = delete;
    DialogLanguage& operator=(const DialogLanguage&) = delete;

    void applyTo(QFileDialog& dialog) const
    {
        if (!translator_) {
            dialog.setLocale(QLocale(QLocale::English));
            dialog.setLayoutDirection(Qt::LeftToRight);
            return;
        }
        dialog.setLocale(persianLocale());
        dialog.setLayoutDirection(Qt::RightToLeft);
        dialog.setProxyModel(new PersianFileDetails(&dialog));
    }

private:
    std::unique_ptr<QTranslator> translator_;
};

std::optional<std::string> showOpenFileDialog(const OpenFileRequest& request)
{
    // Made before the dialog, so every text it builds is translated.
    const DialogLanguage language;
    QStringList filters;
    for (const auto& name : dialogFilterNames(request.typeGroups))
        filters << QString::fromStdString(name);
    QFileDialog dialog(QApplication::activeWindow(), QString(), QString::fromStdString(request.initialDirectory));
    language.applyTo(dialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!request.confirmButtonText.empty())
        dialog.setLabelText(QFileDialog::Accept, QString::fromStdString(request.confirmButtonText));
    if (!request.title.empty())
        dialog.setWindowTitle(QString::fromStdString(request.title));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst().toStdString();
}

} // namespace

void FileSelectorPluginRegisterWithRegistrar(ZendorPluginRegistrarRef registrar)
{
    registerFileSelector(registrar, &showOpenFileDialog);
}

} // namespace zendor

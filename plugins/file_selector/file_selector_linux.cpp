#include "plugins/file_selector/file_selector_plugin.h"
#include "plugins/plugins.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

namespace zendor {

void FileSelectorPluginRegisterWithRegistrar(ZendorPluginRegistrarRef registrar)
{
    registerFileSelector(registrar, [](const OpenFileRequest& request) -> std::optional<std::string> {
        QStringList filters;
        for (const auto& name : dialogFilterNames(request.typeGroups))
            filters << QString::fromStdString(name);
        QFileDialog dialog(QApplication::activeWindow(), QString(), QString::fromStdString(request.initialDirectory));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        if (!filters.isEmpty())
            dialog.setNameFilters(filters);
        if (!request.confirmButtonText.empty())
            dialog.setLabelText(QFileDialog::Accept, QString::fromStdString(request.confirmButtonText));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst().toStdString();
    });
}

} // namespace zendor

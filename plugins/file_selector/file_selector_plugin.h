#pragma once

#include "engine/client/method_channel.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zendor {

struct FileTypeGroup {
    std::string label;
    std::vector<std::string> extensions; // without the dot; empty means any file
};

struct OpenFileRequest {
    std::vector<FileTypeGroup> typeGroups;
    std::string initialDirectory;
    std::string confirmButtonText;
    std::string title; // the dialog's; empty for the system's own
};

// Reads {"acceptedTypeGroups": [{"label", "extensions"}], "initialDirectory",
// "confirmButtonText", "title"}; nullopt when a group is malformed.
std::optional<OpenFileRequest> parseOpenFileRequest(const PluginJson& args);

// "Images (*.png *.jpg)" per group, as dialog filters spell them.
std::vector<std::string> dialogFilterNames(const std::vector<FileTypeGroup>& groups);
// "*.png;*.jpg" per group ("*.*" for any file).
std::string extensionPattern(const FileTypeGroup& group, const char* separator);

// Shows the system's open-file dialog; the chosen path, or nullopt when the
// user cancelled.
using OpenFileDialog = std::function<std::optional<std::string>(const OpenFileRequest& request)>;

void registerFileSelector(ZendorPluginRegistrarRef registrar, OpenFileDialog dialog);

} // namespace zendor

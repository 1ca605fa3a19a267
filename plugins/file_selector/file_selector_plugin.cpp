/*
 * Turns an openFile call into a checked request, passes it to the platform's dialog function and
 * answers with the chosen path. Parsing comes first, so a malformed type group ends in an error
 * reply and no dialog opens. The pattern helpers take the groups that parsing produced, and the
 * platform dialogs use them to spell their filters.
 */
#include "plugins/file_selector/file_selector_plugin.h"

#include "plugins/plugins.h"

namespace zendor {

// Without acceptedTypeGroups the request has no groups, which is valid. Once the key is present
// its value must be an array: even an explicit null gives nullopt.
std::optional<OpenFileRequest> parseOpenFileRequest(const PluginJson& args)
{
    OpenFileRequest request;
    request.initialDirectory = textArgument(args, "initialDirectory");
    request.confirmButtonText = textArgument(args, "confirmButtonText");
    request.title = textArgument(args, "title");
    if (!args.is_object() || !args.contains("acceptedTypeGroups"))
        return request;
    const PluginJson& groups = args["acceptedTypeGroups"];
    if (!groups.is_array())
        return std::nullopt;
    for (const auto& group : groups) {
        if (!group.is_object())
            return std::nullopt;
        FileTypeGroup parsed{textArgument(group, "label"), {}};
        const PluginJson extensions = group.value("extensions", PluginJson::array());
        if (!extensions.is_array())
            return std::nullopt;
        for (const auto& extension : extensions) {
            if (!extension.is_string())
                return std::nullopt;
            std::string text = extension.get<std::string>();
            // Drops a single leading dot: ".png" becomes "png", while "..png" still keeps one.
            if (!text.empty() && text.front() == '.')
                text.erase(0, 1);
            // These characters are wildcards, path parts or list separators, and would change the
            // meaning of a pattern such as "*.png;*.jpg". One bad extension rejects the whole
            // request.
            if (text.empty() || text.find_first_of("*?;/\\ ") != std::string::npos)
                return std::nullopt;
            parsed.extensions.push_back(text);
        }
        request.typeGroups.push_back(std::move(parsed));
    }
    return request;
}

std::string extensionPattern(const FileTypeGroup& group, const char* separator)
{
    if (group.extensions.empty())
        return "*.*";
    std::string pattern;
    for (const auto& extension : group.extensions) {
        if (!pattern.empty())
            pattern += separator;
        pattern += "*." + extension;
    }
    return pattern;
}

std::vector<std::string> dialogFilterNames(const std::vector<FileTypeGroup>& groups)
{
    std::vector<std::string> names;
    for (const auto& group : groups) {
        // An unlabelled group with png and jpg becomes "Files (*.png *.jpg)".
        const std::string label = group.label.empty() ? "Files" : group.label;
        names.push_back(label + " (" + extensionPattern(group, " ") + ")");
    }
    return names;
}

void registerFileSelector(ZendorPluginRegistrarRef registrar, OpenFileDialog dialog)
{
    registerMethodChannel(
        registrar, channels::kFileSelector,
        [dialog = std::move(dialog)](const std::string& method, const PluginJson& args, MethodResult result) {
            if (method != "openFile") {
                result.notImplemented(method);
                return;
            }
            const auto request = parseOpenFileRequest(args);
            if (!request) {
                result.error("invalidArgs", "Malformed accepted type groups.");
                return;
            }
            // The handler waits here until the dialog closes. Cancelling is a success with a null
            // path, not an error.
            const auto path = dialog(*request);
            result.success(path ? PluginJson(*path) : PluginJson(nullptr));
        });
}

} // namespace zendor

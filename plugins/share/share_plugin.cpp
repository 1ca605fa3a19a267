/*
 * Answers the share call by passing its text to the platform's clipboard writer and turning the
 * writer's result into a reply.
 */
#include "plugins/share/share_plugin.h"

#include "plugins/plugins.h"

namespace zendor {

// The writer is moved into the handler, which owns it from then on, so the caller need not keep
// it.
void registerShare(ZendorPluginRegistrarRef registrar, ClipboardWriter writeClipboard)
{
    registerMethodChannel(registrar, channels::kShare,
                          [writeClipboard = std::move(writeClipboard)](const std::string& method,
                                                                       const PluginJson& args, MethodResult result) {
                              if (method != "share") {
                                  result.notImplemented(method);
                                  return;
                              }
                              const std::string text = textArgument(args, "text");
                              // An empty text is refused before the writer runs, which leaves the
                              // clipboard's earlier content in place. A writer that returns false
                              // becomes an error reply as well.
                              if (text.empty())
                                  result.error("invalidArgs", "Nothing to share: the text is empty.");
                              else if (!writeClipboard(text))
                                  result.error("clipboardUnavailable", "The clipboard could not be written.");
                              else
                                  result.success({{"status", "copiedToClipboard"}});
                          });
}

} // namespace zendor

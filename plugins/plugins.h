// Registration entry points of the native plugins, each answering one channel.
#pragma once

#include "engine/include/zendor_engine.h"

namespace zendor {

// RegisterPlugins calls these through its table, so they must all keep this one signature.
void DeepLinksPluginRegisterWithRegistrar(ZendorPluginRegistrarRef registrar);
void ConnectivityPluginRegisterWithRegistrar(ZendorPluginRegistrarRef registrar);
// The Linux and the Windows source each define this function, so a build links just one of them.
// The same goes for the share and URL launcher functions.
void FileSelectorPluginRegisterWithRegistrar(ZendorPluginRegistrarRef registrar);
void FirebaseCorePluginRegisterWithRegistrar(ZendorPluginRegistrarRef registrar);
void PermissionsPluginRegisterWithRegistrar(ZendorPluginRegistrarRef registrar);
void SharePluginRegisterWithRegistrar(ZendorPluginRegistrarRef registrar);
// Registered although the desktop has no SMS, so that calls on its channel get an "unavailable"
// error as their answer.
void SmsRetrieverPluginRegisterWithRegistrar(ZendorPluginRegistrarRef registrar);
void SqlitePluginRegisterWithRegistrar(ZendorPluginRegistrarRef registrar);
void UrlLauncherPluginRegisterWithRegistrar(ZendorPluginRegistrarRef registrar);

namespace channels {
// The application must use exactly these names to reach the handlers, so a change here needs the
// same change there.
inline constexpr const char kDeepLinks[] = "zendor/deep_links";
inline constexpr const char kConnectivity[] = "zendor/connectivity";
inline constexpr const char kFileSelector[] = "zendor/file_selector";
inline constexpr const char kFirebaseCore[] = "zendor/firebase_core";
inline constexpr const char kPermissions[] = "zendor/permissions";
inline constexpr const char kShare[] = "zendor/share";
inline constexpr const char kSmsRetriever[] = "zendor/sms_retriever";
inline constexpr const char kSqlite[] = "zendor/sqlite";
inline constexpr const char kUrlLauncher[] = "zendor/url_launcher";
} // namespace channels

} // namespace zendor

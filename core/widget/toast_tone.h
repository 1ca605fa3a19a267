#pragma once

namespace zendor {

// What a toast tells: news in the primary colour, or a refusal or failure in the danger colour.
enum class ToastTone { plain, danger };

} // namespace zendor

#pragma once

#include "core/utils/image_picker.h"

namespace zendor::question_bank {

// The picker the host installed (on the desktop the file selector), asked at each pick.
class HostImagePicker final : public ImagePicker {
public:
    QCoro::Task<std::optional<QString>> pick(ImagePickRequest request) override { return pickImage(request.source); }
};

} // namespace zendor::question_bank

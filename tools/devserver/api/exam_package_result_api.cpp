#include "tools/devserver/api/api_families.h"

#include "tools/devserver/api_error.h"
#include "tools/devserver/request_body.h"
#include "tools/devserver/texts.h"

namespace zendor::devserver {

// The package an exam question came from, as the package lists show it to this user.
void registerExamPackageResultApi(Router& router, Services& services)
{
    router.add(Method::post, "exam/exam-quiz-package-result", Access::signedIn, [&services](const Call& call) {
        const Json body = call.jsonObject();
        const std::int64_t packageId = requireInteger(body, "quiz_pack_id");
        requireInteger(body, "exam_id");
        const std::int64_t categoryId = requireInteger(body, "category_id");
        const SeedPackage* package = services.catalogue.package(packageId);
        if (!package || package->categoryId != categoryId)
            throw ApiError(404, texts::unknownPackage, "quiz_pack_id");
        return ok(packageRecord(services, call.user(), *package));
    });
}

} // namespace zendor::devserver

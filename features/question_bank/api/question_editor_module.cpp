/*
 * Wires the question editor: a repository over LocalDataSource, one use case each for getting,
 * saving and adding a question, and the image services. They meet in EditCreateQuestionController,
 * which the editor's route names.
 */
#include "features/question_bank/api/question_editor_module.h"

#include "core/app/navigation/route_table.h"
#include "core/app/service_registrations.h"
#include "core/storage/account_storage.h"
#include "features/question_bank/api/routes.h"
#include "features/question_bank/question_editor/data/host_image_picker.h"
#include "features/question_bank/question_editor/data/question_repository_impl.h"
#include "features/question_bank/question_editor/presentation/edit_create_question_page.h"

namespace zendor::question_bank {

void registerQuestionEditor(ServiceLocator& locator)
{
    registerLazySingleton<QuestionRepository, QuestionRepositoryImpl>(locator, Using<LocalDataSource>{});
    registerLazySingleton<GetTestUseCase>(locator, Using<QuestionRepository>{});
    registerLazySingleton<SaveTestUseCase>(locator, Using<QuestionRepository>{});
    registerLazySingleton<AddTestUseCase>(locator, Using<QuestionRepository>{});
    registerLazySingleton<ImagePicker, HostImagePicker>(locator);
    // Written out as a lambda because the folder comes from accountFolder and not from a
    // registered service. The store gets a shared pointer to LocalDataSource and so keeps it
    // alive.
    locator.registerLazySingleton<PickedImageStore>([](ServiceLocator& l) {
        return std::make_shared<PickedImageStore>(
            accountFolder(l.get<AccountStorage>(), AccountStorage::Area::questionImages),
            l.getShared<LocalDataSource>());
    });
    registerFactory<EditCreateQuestionController>(
        locator, Using<GetTestUseCase, SaveTestUseCase, AddTestUseCase, ImagePicker, PickedImageStore>{});
}

void addQuestionEditorRoutes(RouteTable& table)
{
    // The optionals follow the order title, questionId, packageId, onSaved. The two ids have the
    // same type, so swapping them would still compile.
    table.page<EditCreateQuestionPage, EditCreateQuestionController, std::optional<QString>, std::optional<qint64>,
               std::optional<qint64>, std::optional<std::function<void()>>>(
        routes::editCreateQuestion, withServices<EditCreateQuestionPageServices>);
}

} // namespace zendor::question_bank

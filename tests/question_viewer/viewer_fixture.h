#pragma once

#include "core/storage/app_preferences.h"
#include "core/widget/image/image_cache_service.h"
#include "features/question_bank/api/presentation/question_view.h"

#include "tests/test_support/await_task.h"
#include "tests/test_support/manual_widget_clock.h"
#include "tests/widget/widget_fixture.h"

#include <QTemporaryDir>
#include <QUuid>

#include <memory>

namespace zendor::test {

// A window, real preferences in a temporary folder and a picture cache whose own folder is
// the one local pictures may come from.
class ViewerFixture : public WidgetFixture {
protected:
    ViewerFixture()
        : preferences(awaitTask(AppPreferences::initPreferences(
              {folder.filePath(QStringLiteral("preferences.json")),
               QStringLiteral("ZendorTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces)}))),
          images(folder.filePath(QStringLiteral("cache")))
    {
        images.setLocalImageFolders({ownFolder()});
    }

    // The views go before the cache and the preferences they read.
    ~ViewerFixture() override { window_.reset(); }

    QString ownFolder() const { return folder.filePath(QStringLiteral("own")); }

    question_bank::QuestionViewServices services() { return {*preferences, images}; }

    // A view laid out in the window.
    question_bank::QuestionView* show(question_bank::QuestionViewInputs inputs)
    {
        delete view_;
        view_ = new question_bank::QuestionView(std::move(inputs), services(), &window());
        view_->setGeometry(window().rect());
        view_->show();
        return view_;
    }

    static question_bank::QuestionContent option(std::optional<qint64> id, const QString& text)
    {
        return {.id = id, .text = text};
    }

    // A question with options whose ids are 11 to 14, the second one correct.
    static question_bank::TestItemEntity persianQuestion()
    {
        return {
            .id = 7,
            .questionText = QStringLiteral("12. پایتخت ایران کدام شهر است؟"),
            .correctAnswer = 2,
            .answerText = QStringLiteral("تهران از سال ۱۱۶۵ پایتخت است."),
            .option1 = option(11, QStringLiteral("اصفهان")),
            .option2 = option(12, QStringLiteral("تهران")),
            .option3 = option(13, QStringLiteral("تبریز")),
            .option4 = option(14, QStringLiteral("شیراز")),
        };
    }

    QTemporaryDir folder;
    std::shared_ptr<AppPreferences> preferences;
    ImageCacheService images;
    ManualWidgetClock clock;
    question_bank::QuestionView* view_ = nullptr;
};

} // namespace zendor::test

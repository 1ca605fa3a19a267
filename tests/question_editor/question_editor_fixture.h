#pragma once

#include "core/widget/app_util.h"
#include "core/widget/image/image_cache_service.h"
#include "core/widget/snack_bar_host.h"
#include "core/widget/theme/app_theme_provider.h"
#include "features/question_bank/api/data/local_packages_helper.h"
#include "features/question_bank/question_editor/presentation/edit_create_question_page.h"
#include "features/question_bank/question_editor/presentation/question_part_field.h"
#include "tests/question_bank/local_data_source_fixture.h"
#include "tests/question_editor/editor_services.h"
#include "tests/test_support/database_settle.h"
#include "tests/test_support/manual_widget_clock.h"
#include "tests/test_support/test_fonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <deque>

namespace zendor::test {

// Hands out the queued answers in turn: a path, none for a cancel.
class QueuedImagePicker final : public ImagePicker {
public:
    QCoro::Task<std::optional<QString>> pick(ImagePickRequest) override
    {
        std::optional<QString> next;
        if (!answers.empty()) {
            next = answers.front();
            answers.pop_front();
        }
        co_return next;
    }

    std::deque<std::optional<QString>> answers;
};

// Package 10 with questions 50, 51 and 60 on a temporary database, the editor's use cases as
// its module wires them over it, and a window for its page. The holder is made here, with the
// test's picker and an image folder of the test's own.
class QuestionEditorFixture : public LocalDataSourceFixture {
protected:
    static void SetUpTestSuite() { loadTestFontsOnce(); }

    QuestionEditorFixture()
    {
        AppThemeProvider::instance().setMode(ThemeMode::light);
        installPackage(10, {numbered(50), numbered(51), numbered(60)});
        imageCache->addLocalImageFolder(imageStore.folder()); // the account's own, as the application allows it
        window.resize(540, 900);
        window.show();
        QObject::connect(&SnackBarHost::of(&window, clock), &SnackBarHost::shown,
                         [this](const QString& message) { snackBars.append(message); });
    }

    ~QuestionEditorFixture() override
    {
        page.reset();
        QCoreApplication::processEvents();
    }

    static question_bank::TestItemData numbered(qint64 id)
    {
        question_bank::TestItemData row = question(id);
        row.option1 =
            QStringLiteral(R"({"id":%1,"text":"الف %2","image":null,"video":null,"audio":null})").arg(id).arg(id);
        row.option2 =
            QStringLiteral(R"({"id":%1,"text":"ب %2","image":null,"video":null,"audio":null})").arg(id + 1).arg(id);
        row.option3 =
            QStringLiteral(R"({"id":%1,"text":"ج %2","image":null,"video":null,"audio":null})").arg(id + 2).arg(id);
        row.option4 =
            QStringLiteral(R"({"id":%1,"text":"د %2","image":null,"video":null,"audio":null})").arg(id + 3).arg(id);
        return row;
    }

    std::shared_ptr<question_bank::EditCreateQuestionController> newController()
    {
        return std::make_shared<question_bank::EditCreateQuestionController>(
            services->getShared<question_bank::GetTestUseCase>(), services->getShared<question_bank::SaveTestUseCase>(),
            services->getShared<question_bank::AddTestUseCase>(), picker, imageStore);
    }

    // Opens the page as the route does and lets its first load settle.
    question_bank::EditCreateQuestionPage& open(std::optional<qint64> questionId, std::optional<qint64> packageId,
                                                std::function<void()> onSaved = {})
    {
        controller = newController();
        std::optional<std::function<void()>> callback;
        if (onSaved)
            callback = std::move(onSaved);
        page = std::make_unique<question_bank::EditCreateQuestionPage>(
            controller, QStringLiteral("بسته آزمایشی"), questionId, packageId, std::move(callback),
            question_bank::EditCreateQuestionPageServices{
                .appUtil = appUtil, .packages = packages, .imageCache = imageCache, .clock = &clock});
        page->setParent(&window);
        page->resize(window.size());
        page->show();
        settle();
        return *page;
    }

    // Until the database work and the queued states are through.
    void settle() { settleDatabase(*database_); }

    void click(QAbstractButton* button)
    {
        ASSERT_NE(button, nullptr);
        button->click();
        settle();
    }

    // The dialog button with this accessible name, or null.
    QAbstractButton* dialogButton(const QString& name)
    {
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            if (button->accessibleName() == name && button->isVisible() && !page->isAncestorOf(button))
                return button;
        }
        return nullptr;
    }

    // Taps the entry of the image-source dialog with this title.
    void tapSheetOption(const QString& title)
    {
        for (QLabel* label : window.findChildren<QLabel*>()) {
            if (label->text() == title && label->isVisible()) {
                QWidget* option = label->parentWidget();
                QTest::mouseClick(option, Qt::LeftButton, {}, option->rect().center());
                settle();
                return;
            }
        }
        ADD_FAILURE() << "no option " << title.toStdString();
    }

    // The snack bars shown so far; waits out each one so the next can show.
    QStringList shownSnackBars()
    {
        for (int i = 0; i < 5; ++i) {
            clock.advance(std::chrono::seconds(5));
            settle();
        }
        return snackBars;
    }

    question_bank::QuestionPartField& part(question_bank::AttachmentName name) { return *page->partField(name); }

    void type(question_bank::AttachmentName name, const QString& text) { part(name).setText(text); }

    WiredLocator services = editorServices(source_);
    QueuedImagePicker picker;
    QTemporaryDir imageFolder;
    question_bank::PickedImageStore imageStore{imageFolder.filePath(QStringLiteral("question_images")), source_};
    ManualWidgetClock clock;
    std::shared_ptr<AppUtil> appUtil = std::make_shared<AppUtil>(clock);
    std::shared_ptr<question_bank::LocalPackagesHelper> packages =
        std::make_shared<question_bank::LocalPackagesHelper>(source_);
    std::shared_ptr<ImageCacheService> imageCache =
        std::make_shared<ImageCacheService>(imageFolder.filePath(QStringLiteral("cache")));
    QWidget window;
    QStringList snackBars;
    std::shared_ptr<question_bank::EditCreateQuestionController> controller;
    std::unique_ptr<question_bank::EditCreateQuestionPage> page;
};

} // namespace zendor::test

/*
 * Drives the question editor page through typing and clicks, then checks the form, the snack bars
 * and the rows in the local database. The usual path is open() with a question id for editing or a
 * package id for creating, then type() and click() on the form, then confirmAndAccept() to save.
 * The fixture supplies the page and its controller, a clock moved by hand, a picker whose answers
 * are queued beforehand, and package 10 with the questions 50, 51 and 60. Failing writes are
 * produced with temporary database triggers, and pictures are real files, since several tests
 * check which copies exist on disk.
 */
#include "core/widget/app_text_field.h"
#include "core/widget/icon_button.h"
#include "core/widget/image/app_image.h"
#include "features/question_bank/question_editor/presentation/choice_chips_row.h"
#include "features/question_bank/question_editor/presentation/question_part_field.h"
#include "tests/question_editor/question_editor_fixture.h"
#include "tests/test_support/eventually.h"
#include "tests/test_support/render_to_png.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>

namespace zendor::test {
using namespace zendor::question_bank;
namespace {

using namespace std::chrono_literals;

class EditCreateQuestionPageTest : public QuestionEditorFixture {
protected:
    // A real picture file outside the application's folders.
    QString pictureFile(const QString& name, QColor colour = Qt::red)
    {
        // The colour lets a test tell from a pixel which source a copy was made from. Using a name
        // again overwrites the earlier file.
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = pictureFolder.filePath(name);
        image.save(path);
        return path;
    }

    // The index counts from zero, while the selected and stored answers count from one: choice(2)
    // is saved as correct answer 3.
    QAbstractButton* choice(int index) { return page->choiceRow()->chip(index); }

    // Fills just what the checks ask for. The answer text stays empty, because a question can be
    // saved without one.
    void fillValidQuestion()
    {
        type(AttachmentName::question, QStringLiteral("سوال تازه"));
        type(AttachmentName::option1, QStringLiteral("یک"));
        type(AttachmentName::option2, QStringLiteral("دو"));
        type(AttachmentName::option3, QStringLiteral("سه"));
        type(AttachmentName::option4, QStringLiteral("چهار"));
        click(choice(2));
    }

    // For forms that pass the checks. On a failed check no dialog opens and there is no yes button
    // to click, so those tests press the confirm button themselves.
    void confirmAndAccept()
    {
        click(page->confirmButton());
        click(dialogButton(QStringLiteral("بله")));
    }

    // The answer is queued before the tap, because the picker needs it as soon as the gallery is
    // chosen; nullopt plays a cancelled pick. This works for a part without a picture, since on a
    // part that has one the same button asks about removing it.
    void pick(AttachmentName name, std::optional<QString> file)
    {
        picker.answers.push_back(std::move(file));
        click(part(name).attachmentButton());
        tapSheetOption(QStringLiteral("استفاده از گالری"));
    }

    std::vector<qint64> packageIds() { return questionIdsOf(10); }

    // Lies outside the application's picture folder, so a path in here must not be shown directly.
    // The directory is deleted with the fixture.
    QTemporaryDir pictureFolder;
};

TEST_F(EditCreateQuestionPageTest, OpenedForAPackageLandsInCreateModeWithAnEmptyForm)
{
    open(std::nullopt, 10);
    EXPECT_EQ(page->formTitle(), QStringLiteral("ایجاد تست"));
    // The package has three questions, so the new one would be the fourth.
    EXPECT_EQ(page->numberLine(), QStringLiteral("شماره تست *در بسته*: 4"));
    for (const auto name : {AttachmentName::question, AttachmentName::option1, AttachmentName::answer})
        EXPECT_EQ(part(name).text(), QString());
    EXPECT_FALSE(page->choiceRow()->selected().has_value());
    ASSERT_NE(page->deleteButton(), nullptr);
    EXPECT_TRUE(page->deleteButton()->isVisible());
    // The last question of the package serves as template. An add depends on it: the test with the
    // missing id has no template, and its add fails.
    ASSERT_TRUE(controller->templateQuestion());
    EXPECT_EQ(controller->templateQuestion()->id, 60);
}

TEST_F(EditCreateQuestionPageTest, OpenedForAQuestionShowsItsTextsAndNumberOnly)
{
    open(51, std::nullopt);
    EXPECT_EQ(page->formTitle(), QStringLiteral("ویرایش تست"));
    EXPECT_EQ(page->numberLine(), QStringLiteral("شماره تست *در بسته*: 2"));
    EXPECT_EQ(part(AttachmentName::question).text(), QStringLiteral("سوال 51"));
    EXPECT_EQ(part(AttachmentName::option3).text(), QStringLiteral("ج 51"));
    EXPECT_EQ(part(AttachmentName::answer).text(), QStringLiteral("پاسخ 51"));
    EXPECT_EQ(page->choiceRow()->selected(), 2);
    // The delete button removes the whole package, and it exists only when the page was opened for
    // a package.
    EXPECT_EQ(page->deleteButton(), nullptr);
}

TEST_F(EditCreateQuestionPageTest, AMissingIdOpensCreateModeWithoutTemplateAndTheAddFails)
{
    open(999, std::nullopt);
    EXPECT_FALSE(controller->state().testItem);
    // The form is complete, so the failure below comes from the add itself and not from one of the
    // checks before it.
    fillValidQuestion();
    confirmAndAccept();
    EXPECT_EQ(shownSnackBars(), QStringList{QStringLiteral("عملیات ثبت با شکست مواجه شد")});
    EXPECT_EQ(packageIds(), (std::vector<qint64>{50, 51, 60}));
}

TEST_F(EditCreateQuestionPageTest, ANumberAboveTheCountKeepsTheFormAndItsMode)
{
    open(std::nullopt, 10);
    // Text typed before the jump shows whether the refused number resets the form.
    type(AttachmentName::question, QStringLiteral("نیمه کاره"));
    click(page->jumpHeader());
    page->numberField()->setText(QStringLiteral("5"));
    click(page->goButton());
    EXPECT_EQ(shownSnackBars(), QStringList{QStringLiteral("این شماره تست موجود نیست\nاین بسته فقط 3 تست دارد")});
    EXPECT_FALSE(controller->state().testItem) << "create mode stays create mode";
    EXPECT_EQ(part(AttachmentName::question).text(), QStringLiteral("نیمه کاره"));
    EXPECT_EQ(page->formTitle(), QStringLiteral("ایجاد تست"));
}

TEST_F(EditCreateQuestionPageTest, NotAvailableWhileEditingLeavesTheLastQuestionUnwritten)
{
    open(50, std::nullopt);
    // For a number above the count the lookup answers with the last question, so 9 finds question
    // 60. If the controller took that over as the question being edited, the save below would
    // write the form of 50 into 60.
    const TestItemData lastBefore = *awaitTask(source_.getQuestionById(60));
    click(page->jumpHeader());
    page->numberField()->setText(QStringLiteral("9"));
    page->jumpToNumber();
    settle();
    // A successful jump opens the form by itself; after the refused one the test goes back through
    // the form's header.
    click(page->formHeader());
    type(AttachmentName::question, QStringLiteral("ویرایش شده"));
    confirmAndAccept();
    EXPECT_EQ(*awaitTask(source_.getQuestionById(60)), lastBefore);
    EXPECT_EQ(awaitTask(source_.getQuestionById(50))->questionText, QStringLiteral("ویرایش شده"));
}

TEST_F(EditCreateQuestionPageTest, TheNumberFieldTurnsIntoOneAfterASecondAndTakesPersianDigits)
{
    open(std::nullopt, 10);
    click(page->jumpHeader());
    for (const QString& typed : {QStringLiteral("0"), QStringLiteral(""), QStringLiteral("abc")}) {
        SCOPED_TRACE(typed.toStdString());
        // Setting 7 first makes the next text a real change, whatever the field held before.
        page->numberField()->setText(QStringLiteral("7"));
        page->numberField()->setText(typed);
        // The typed text must survive 999 ms and give way to 1 at exactly 1000 ms, so a user can
        // empty the field and type another number in between.
        clock.advance(999ms);
        EXPECT_EQ(page->numberField()->text(), typed);
        clock.advance(1ms);
        EXPECT_EQ(page->numberField()->text(), QStringLiteral("1"));
    }
    // The Persian digit is read as 2, and the second question of package 10 is 51.
    page->numberField()->setText(QStringLiteral("۲"));
    click(page->goButton());
    ASSERT_TRUE(controller->state().testItem);
    EXPECT_EQ((*controller->state().testItem)->id, 51);
    EXPECT_TRUE(page->isFormOpen());
    EXPECT_EQ(page->formTitle(), QStringLiteral("ویرایش تست"));
    EXPECT_EQ(page->numberLine(), QStringLiteral("شماره تست *در بسته*: 2"));
}

// The change runs on a freshly opened question 50, and the message is the only snack bar expected
// after confirming.
struct CheckCase {
    std::string name;
    std::function<void()> change;
    QString message;
};

TEST_F(EditCreateQuestionPageTest, ConfirmStopsAtTheFirstFailedCheck)
{
    // Returns a function instead of typing at once, because the page is opened anew for each case
    // and the text has to go into that page. Three spaces count as blank.
    const auto blank = [this](AttachmentName name) { return [this, name] { type(name, QStringLiteral("   ")); }; };
    const std::vector<CheckCase> cases{
        {"unchanged edit", [] {}, QStringLiteral("لطفا ابتدا مقداری را تغییر دهید")},
        {"blank question", blank(AttachmentName::question),
         QStringLiteral("لطفا برای سوال، متن یا مولتی مدیا انتخاب کنید")},
        {"blank first option", blank(AttachmentName::option1),
         QStringLiteral("لطفا برای گزینه اول، متن یا مولتی مدیا انتخاب کنید")},
        {"blank fourth option", blank(AttachmentName::option4),
         QStringLiteral("لطفا برای گزینه چهارم، متن یا مولتی مدیا انتخاب کنید")},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages pile up over the passes, and the comparison below expects exactly one.
        snackBars.clear();
        open(50, std::nullopt);
        c.change();
        click(page->confirmButton());
        // The checks run before the dialog, so a failed one must not ask for confirmation.
        EXPECT_EQ(dialogButton(QStringLiteral("بله")), nullptr);
        EXPECT_EQ(shownSnackBars(), QStringList{c.message});
    }
}

TEST_F(EditCreateQuestionPageTest, AnImageStandsInForTextAndRemovingOneIsAChange)
{
    TestItemData withImage = numbered(50);
    // An option is stored as JSON with its own id, text and media. The picture's address points at
    // the local machine, so no outside server is needed; the test looks only at the path.
    withImage.option2 =
        QStringLiteral(R"({"id":51,"text":"ب 50","image":"https://127.0.0.1:1/p.png","video":null,"audio":null})");
    ASSERT_TRUE(awaitTask(source_.replaceQuestion(withImage)));
    open(50, std::nullopt);
    EXPECT_EQ(part(AttachmentName::option2).imagePath(), QStringLiteral("https://127.0.0.1:1/p.png"));

    type(AttachmentName::option2, QStringLiteral("  "));
    click(page->confirmButton());
    ASSERT_NE(dialogButton(QStringLiteral("بله")), nullptr) << "a blank option with an image passes";
    click(dialogButton(QStringLiteral("خیر")));

    // Puts the original text back, so that removing the picture is the only difference left when
    // the form is confirmed.
    type(AttachmentName::option2, QStringLiteral("ب 50"));
    // On a part that has a picture this button asks whether to remove it, and yes clears the path.
    click(part(AttachmentName::option2).attachmentButton());
    click(dialogButton(QStringLiteral("بله")));
    EXPECT_FALSE(part(AttachmentName::option2).imagePath());
    confirmAndAccept();
    EXPECT_EQ(shownSnackBars(), QStringList{QStringLiteral("سوال فوق ویرایش گردید")});
    const TestItemData stored = *awaitTask(source_.getQuestionById(50));
    // Comparing the whole JSON shows that the option's id and text survive and that the picture
    // becomes null instead of its key going away.
    EXPECT_EQ(stored.option2, QStringLiteral(R"({"id":51,"text":"ب 50","image":null,"video":null,"audio":null})"));
    EXPECT_EQ(page->numberLine(), QStringLiteral("شماره تست *در بسته*: 1")) << "the number stays after a save";
}

TEST_F(EditCreateQuestionPageTest, ASavedQuestionStoresBlanksAsNoneAndKeepsSurroundingSpaces)
{
    open(51, std::nullopt);
    // Spaces around real text are kept as typed, while the answer below consists of spaces alone
    // and is stored as null.
    type(AttachmentName::question, QStringLiteral("  سوال با فاصله  "));
    type(AttachmentName::answer, QStringLiteral("   "));
    click(choice(3));
    confirmAndAccept();
    const TestItemData stored = *awaitTask(source_.getQuestionById(51));
    EXPECT_EQ(stored.questionText, QStringLiteral("  سوال با فاصله  "));
    EXPECT_FALSE(stored.answerText.has_value());
    EXPECT_EQ(stored.correctAnswer, 4);
    EXPECT_EQ(stored.option3, numbered(51).option3) << "option ids and media kept";
    EXPECT_EQ(stored.quizPackage, 10);
}

TEST_F(EditCreateQuestionPageTest, NoChoiceStopsTheAdd)
{
    open(std::nullopt, 10);
    type(AttachmentName::question, QStringLiteral("سوال"));
    // All texts are filled in, so the missing choice is the only thing left to stop the add.
    for (const auto name :
         {AttachmentName::option1, AttachmentName::option2, AttachmentName::option3, AttachmentName::option4})
        type(name, QStringLiteral("گزینه"));
    click(page->confirmButton());
    EXPECT_EQ(shownSnackBars(), QStringList{QStringLiteral("لطفا گزینه صحیح را انتخاب کنید")});
}

TEST_F(EditCreateQuestionPageTest, AnAddTakesAUserIdAndReadiesTheNextQuestion)
{
    open(std::nullopt, 10, [] {});
    fillValidQuestion();
    pick(AttachmentName::answer, pictureFile(QStringLiteral("a.png")));
    confirmAndAccept();
    EXPECT_EQ(shownSnackBars(), QStringList{QStringLiteral("سوال فوق ثبت گردید")});
    const std::vector<qint64> ids = packageIds();
    ASSERT_EQ(ids.size(), 4u);
    // The first added question gets the start of the user range, not 61, which would follow the
    // highest id in the package.
    EXPECT_EQ(ids.back(), userQuestionIdStart);
    const TestItemData added = *awaitTask(source_.getQuestionById(userQuestionIdStart));
    EXPECT_EQ(added.questionText, QStringLiteral("سوال تازه"));
    EXPECT_EQ(added.correctAnswer, 3);
    ASSERT_TRUE(added.answerImage);
    // The path must lie in the application's folder: the row names the copy and not the file that
    // was picked.
    EXPECT_TRUE(added.answerImage->startsWith(imageStore.folder())) << "attachments applied, as the copy";

    // After a successful add the page stays in create mode with an empty form, and the number
    // moves on from 4 to 5.
    EXPECT_EQ(part(AttachmentName::question).text(), QString());
    EXPECT_FALSE(page->choiceRow()->selected().has_value());
    EXPECT_FALSE(part(AttachmentName::answer).imagePath());
    EXPECT_EQ(page->formTitle(), QStringLiteral("ایجاد تست"));
    EXPECT_EQ(page->numberLine(), QStringLiteral("شماره تست *در بسته*: 5"));
}

TEST_F(EditCreateQuestionPageTest, AFailedAddKeepsTheFormAndASecondConfirmDuringASaveOpensNothing)
{
    open(std::nullopt, 10);
    fillValidQuestion();
    // Makes SQLite refuse the insert, which gives a real write error. A TEMP trigger belongs to
    // the connection that made it, so it has no effect on other tests' databases.
    execute("CREATE TEMP TRIGGER refuse_add BEFORE INSERT ON test_item BEGIN SELECT RAISE(ABORT, 'full'); END");
    confirmAndAccept();
    EXPECT_EQ(shownSnackBars(), QStringList{QStringLiteral("عملیات ثبت با شکست مواجه شد")});
    EXPECT_EQ(part(AttachmentName::question).text(), QStringLiteral("سوال تازه"));
    EXPECT_EQ(page->choiceRow()->selected(), 3);

    execute("DROP TRIGGER refuse_add");
    click(page->confirmButton());
    QAbstractButton* yes = dialogButton(QStringLiteral("بله"));
    ASSERT_NE(yes, nullptr);
    yes->click(); // the save starts; the database answers later
    // Called directly while the save is still running, so it does not matter what the confirm
    // button itself would allow at that moment.
    page->confirmQuestion();
    EXPECT_EQ(dialogButton(QStringLiteral("بله")), nullptr);
    settle();
    // Three questions plus one: the failed attempt and the second confirm have left no rows
    // behind.
    EXPECT_EQ(packageIds().size(), 4u) << "one row written";
}

TEST_F(EditCreateQuestionPageTest, APickedImageIsACopyThatOutlivesItsSource)
{
    open(50, std::nullopt);
    const QString first = pictureFile(QStringLiteral("first.png"));
    pick(AttachmentName::question, first);
    const std::optional<QString> kept = part(AttachmentName::question).imagePath();
    ASSERT_TRUE(kept);
    EXPECT_NE(*kept, first);
    // With the source gone, only a real copy can still exist at the kept path.
    ASSERT_TRUE(QFile::remove(first));
    EXPECT_TRUE(QFile::exists(*kept));

    pick(AttachmentName::option1, std::nullopt);
    EXPECT_FALSE(part(AttachmentName::option1).imagePath()) << "a cancel changes nothing";

    // A second pick for a part that already has one goes through the controller.
    picker.answers.push_back(pictureFile(QStringLiteral("second.png"), Qt::blue));
    // The part's button would now offer to remove the picture, so the test skips it.
    awaitTask(controller->pickAttachmentFromGallery(AttachmentName::question));
    settle();
    const std::optional<QString> replaced = part(AttachmentName::question).imagePath();
    ASSERT_TRUE(replaced);
    EXPECT_NE(*replaced, *kept);
    // The first picture was red and PNG keeps colours exactly, so blue proves that the content
    // comes from the second file.
    EXPECT_EQ(QImage(*replaced).pixelColor(0, 0), QColor(Qt::blue));

    // The name ends in .png but the content is text, so the extension alone must not be enough to
    // accept a file.
    QFile notAPicture(pictureFolder.filePath(QStringLiteral("notes.png")));
    ASSERT_TRUE(notAPicture.open(QIODevice::WriteOnly));
    notAPicture.write("not a picture");
    notAPicture.close();
    pick(AttachmentName::option2, notAPicture.fileName());
    EXPECT_FALSE(part(AttachmentName::option2).imagePath());
    // Exactly one message for the whole test, so the cancelled pick above has shown none.
    EXPECT_EQ(shownSnackBars(), QStringList{QStringLiteral("افزودن عکس با شکست مواجه شد")});
}

// Question data names its pictures; the editor shows only those the viewer would.
TEST_F(EditCreateQuestionPageTest, APictureIsShownOnlyFromTheApplicationsOwnFolders)
{
    open(50, std::nullopt);
    pick(AttachmentName::answer, pictureFile(QStringLiteral("own.png")));
    const QString ownCopy = *part(AttachmentName::answer).imagePath();

    // The third case starts with the picture folder's path and leaves it through "..", to a file
    // that exists and can be read. Comparing only the beginning of the path would show it.
    const struct {
        const char* name;
        QString path;
        AppImage::Phase phase;
    } cases[] = {
        {"a copy in the picture folder", ownCopy, AppImage::Phase::loaded},
        {"a readable file elsewhere", pictureFile(QStringLiteral("elsewhere.png")), AppImage::Phase::failed},
        {"a way out of the picture folder",
         imageStore.folder() + QStringLiteral("/../") +
             QDir(imageFolder.path()).relativeFilePath(pictureFile(QStringLiteral("out.png"))),
         AppImage::Phase::failed},
        {"a share", QStringLiteral("//server/share/picture.png"), AppImage::Phase::failed},
        {"a missing file in the picture folder", imageStore.folder() + QStringLiteral("/missing.png"),
         AppImage::Phase::failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The path is written straight into the row, because a pick through the editor would
        // replace it with a copy in the picture folder.
        TestItemData row = numbered(51);
        row.questionImage = c.path;
        ASSERT_TRUE(awaitTask(source_.replaceQuestion(row)));
        open(51, std::nullopt);
        QWidget* picture = part(AttachmentName::question).picture();
        // A refused picture still gets its widget; only the image inside it reports the failure
        // and stays empty.
        ASSERT_NE(picture, nullptr);
        const AppImage* image = picture->findChild<AppImage*>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->phase(), c.phase);
        EXPECT_EQ(image->image().isNull(), c.phase != AppImage::Phase::loaded);
    }
}

// Copies that no question names go once their editor has gone; nothing else in the folder,
// nothing outside it, and nothing another open editor has picked.
TEST_F(EditCreateQuestionPageTest, PicturesNoQuestionNamesGoWhenTheirEditorGoes)
{
    // Takes the editor as a parameter because two controllers are open in this test. It returns
    // the path of the copy, so the pick must succeed.
    const auto pickThrough = [this](EditCreateQuestionController& editor, AttachmentName name, const QString& file) {
        picker.answers.push_back(pictureFile(file));
        awaitTask(editor.pickAttachmentFromGallery(name));
        settle();
        return *attachedImage(editor.state().attachments, name);
    };
    open(50, std::nullopt);
    // Three copies with different ends: the first is replaced by the second, the second is saved
    // with the question, and the third is removed before the save.
    const QString replaced = pickThrough(*controller, AttachmentName::question, QStringLiteral("first.png"));
    const QString saved = pickThrough(*controller, AttachmentName::question, QStringLiteral("second.png"));
    const QString removed = pickThrough(*controller, AttachmentName::answer, QStringLiteral("third.png"));
    controller->removeAttachment(AttachmentName::answer);
    settle();
    confirmAndAccept();
    const TestItemData stored = *awaitTask(source_.getQuestionById(50));
    ASSERT_EQ(stored.questionImage, saved);
    ASSERT_EQ(stored.answerImage, std::nullopt);

    const QString folder = imageStore.folder();
    const auto placeFile = [](const QString& path) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        return path;
    };
    // No question names this file, so it must go although this editor never made it.
    const QString stale = placeFile(folder + QStringLiteral("/left-from-before.png"));
    const QString named = placeFile(folder + QStringLiteral("/named-by-an-option.png"));
    TestItemData other = numbered(51);
    // The file is named only inside an option's JSON, so a search of the plain image columns alone
    // would delete it.
    other.option2 = QStringLiteral(R"({"id":52,"text":"ب","image":"%1","video":null,"audio":null})").arg(named);
    ASSERT_TRUE(awaitTask(source_.replaceQuestion(other)));
    const QString inner = placeFile(folder + QStringLiteral("/inner/picture.png"));
    const QString outside = pictureFile(QStringLiteral("outside.png"));
    const QString link = folder + QStringLiteral("/link.png");
    // The link lies in the folder but leads outside, and neither it nor its target may be removed.
    ASSERT_TRUE(QFile::link(outside, link));
    std::shared_ptr<EditCreateQuestionController> stillOpen = newController();
    const QString held = pickThrough(*stillOpen, AttachmentName::option1, QStringLiteral("held.png"));

    // The cleanup follows the end of the controller, so both the page and the test's own reference
    // are given up.
    page.reset();
    controller.reset();
    // The files go some time after the reset, so the test waits for one of them and then settles
    // before it looks at the others.
    ASSERT_TRUE(eventually([&] { return !QFile::exists(replaced); }));
    settle();
    EXPECT_FALSE(QFile::exists(removed));
    EXPECT_FALSE(QFile::exists(stale));
    for (const QString& kept : {saved, named, inner, outside, link, held})
        EXPECT_TRUE(QFileInfo(kept).exists() || QFileInfo(kept).isSymLink()) << kept.toStdString();

    // The held copy was protected only by its open editor. No saved question names it, so it goes
    // now, while the saved one stays.
    stillOpen.reset();
    EXPECT_TRUE(eventually([&] { return !QFile::exists(held); })) << "not saved by its editor";
    EXPECT_TRUE(QFile::exists(saved));
}

TEST_F(EditCreateQuestionPageTest, OnSavedRunsOnceWhenThePageGoesAfterASuccess)
{
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save);
        int calls = 0;
        open(51, std::nullopt, [&calls] { ++calls; });
        if (save) {
            type(AttachmentName::question, QStringLiteral("تغییر"));
            confirmAndAccept();
        }
        // The callback is counted after the page has gone. The page must also go before calls
        // leaves its scope, because the callback refers to it.
        page.reset();
        EXPECT_EQ(calls, save ? 1 : 0);
    }
}

TEST_F(EditCreateQuestionPageTest, DeletingThePackageKeepsItsCategories)
{
    open(std::nullopt, 10);
    // The refused delete must leave the package stored and show a message; once the trigger is
    // dropped, the same clicks succeed.
    execute("CREATE TEMP TRIGGER refuse_delete BEFORE DELETE ON test_package BEGIN SELECT RAISE(ABORT, 'x'); END");
    click(page->deleteButton());
    click(dialogButton(QStringLiteral("بله")));
    EXPECT_EQ(shownSnackBars(), QStringList{QStringLiteral("حذف بسته با شکست مواجه شد")});
    EXPECT_TRUE(awaitTask(source_.isPackageDownloaded(10)));

    execute("DROP TRIGGER refuse_delete");
    click(page->deleteButton());
    click(dialogButton(QStringLiteral("بله")));
    EXPECT_FALSE(awaitTask(source_.isPackageDownloaded(10)));
    EXPECT_TRUE(packageIds().empty());
    // The root and the course above the package remain, although no package uses them any more.
    EXPECT_EQ(awaitTask(source_.getAllCategories()).size(), 2u);
}

TEST_F(EditCreateQuestionPageTest, RendersLightAndDark)
{
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        // Set before the pages are opened, so that they are built in the theme named by the
        // picture's suffix.
        AppThemeProvider::instance().setMode(mode);
        const QString suffix = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        open(std::nullopt, 10);
        renderToPng(window, QStringLiteral("question_editor_create_") + suffix);
        open(50, std::nullopt);
        pick(AttachmentName::question, pictureFile(QStringLiteral("q.png"), Qt::darkGreen));
        renderToPng(window, QStringLiteral("question_editor_edit_") + suffix);
        click(page->jumpHeader());
        page->numberField()->setText(QStringLiteral("۲"));
        renderToPng(window, QStringLiteral("question_editor_number_") + suffix);
        // The bar at the bottom is hidden while the number section is open.
        EXPECT_FALSE(page->bottomBar()->isVisible());
    }
}

} // namespace
} // namespace zendor::test

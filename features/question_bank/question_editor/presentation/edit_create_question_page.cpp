/*
 * Builds the question form and turns what the user does into calls on the controller. Changes come
 * back one way: the controller reports a state to onState, whose status decides what is redrawn or
 * which message is shown. Typed texts stay in the part fields until they are saved, while the
 * chosen answer, the attachments and the open section live in the controller's state. Saving,
 * deleting and picking an image are detached coroutines, which may resume after the page is gone.
 */
#include "features/question_bank/question_editor/presentation/edit_create_question_page.h"

#include "core/app/navigation/app_navigator.h"
#include "core/base/detached_task.h"
#include "core/base/service_locator.h"
#include "core/utils/digits.h"
#include "core/widget/app_text_field.h"
#include "core/widget/app_util.h"
#include "core/widget/custom_app_bar.h"
#include "core/widget/dialog_helper.h"
#include "core/widget/icon_button.h"
#include "core/widget/image/image_cache_service.h"
#include "core/widget/overlay_host.h"
#include "core/widget/primary_button.h"
#include "core/widget/scroll_body.h"
#include "core/widget/svg_icon.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "features/question_bank/api/data/local_packages_helper.h"
#include "features/question_bank/question_editor/presentation/choice_chips_row.h"
#include "features/question_bank/question_editor/presentation/question_editor_texts.h"
#include "features/question_bank/question_editor/presentation/question_part_field.h"
#include "features/question_bank/question_editor/question_editor_log.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zendor::question_bank {

// Takes three services from the locator and leaves the clock null; withClock fills it in later.
EditCreateQuestionPageServices EditCreateQuestionPageServices::from(ServiceLocator& locator)
{
    return {.appUtil = locator.get<AppUtil>(),
            .packages = locator.get<LocalPackagesHelper>(),
            .imageCache = locator.get<ImageCacheService>()};
}

namespace {

// Has to run before the constructor's initializer list reaches numberDebouncer_, which
// dereferences services_.clock. A clock set by the caller is kept.
EditCreateQuestionPageServices withClock(EditCreateQuestionPageServices services)
{
    if (!services.clock)
        services.clock = &WidgetClock::system();
    return services;
}

QPushButton* sectionHeader(const QString& title, QWidget* parent)
{
    auto* header = new QPushButton(title, parent);
    header->setFlat(true);
    header->setAccessibleName(title);
    return header;
}

// A section: the edit icon and its header button on one row, the body below it.
struct Section {
    QWidget* widget;
    QVBoxLayout* column;
    QHBoxLayout* headerRow;
    QPushButton* header;
};

// Builds the frame shared by the form and the jump section. The caller adds the body to the
// returned column, so that it lands below the header, and buildForm uses headerRow to put the
// create button after the header. The struct owns nothing: the widgets belong to their Qt parents.
Section newSection(const QString& title, QWidget* parent)
{
    auto* widget = new QWidget(parent);
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(Spacing::noMargins);
    auto* headerRow = new QHBoxLayout;
    headerRow->addWidget(new SvgIcon(
        QStringLiteral("assets/images/ic_edit_question.svg"), [](const AppColors& c) { return c.text; }, QSize(20, 20),
        widget));
    QPushButton* header = sectionHeader(title, widget);
    headerRow->addWidget(header, 1);
    column->addLayout(headerRow);
    return {widget, column, headerRow, header};
}

// Trims the text and converts its digits before parsing. Text that is not wholly a number, or does
// not fit in 64 bits, gives none: " 12 " gives 12, while "3a" and an empty text give none.
std::optional<qint64> parsedNumber(const QString& typed)
{
    bool ok = false;
    const qint64 number = toLatinDigits(typed.trimmed()).toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

} // namespace

// The order of the body matters. The widgets are built first because onState, showSections and
// showMode use them without a null test. Listening starts before loadQuestion, so that the states
// of the load reach onState. In between, the present state is drawn once, so that only one section
// is visible before the load reports anything.
EditCreateQuestionPage::EditCreateQuestionPage(std::shared_ptr<EditCreateQuestionController> controller,
                                               std::optional<QString> title, std::optional<qint64> questionId,
                                               std::optional<qint64> packageId,
                                               std::optional<std::function<void()>> onSaved,
                                               EditCreateQuestionPageServices services)
    : controller_(std::move(controller)),
      questionId_(questionId),
      packageId_(packageId),
      onSaved_(std::move(onSaved)),
      services_(withClock(std::move(services))),
      numberDebouncer_(Debouncer::searchDelay, *services_.clock)
{
    setObjectName(QStringLiteral("editCreateQuestionPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::noMargins);
    column->setSpacing(Spacing::none);
    auto* titleLabel = new TextLabel(
        title.value_or(QString()), [](const AppTextStyles& s) { return s.px16; }, this);
    column->addWidget(new CustomAppBar({.title = titleLabel}, this));

    auto* scroll = buildScrollBody({.sideways = SidewaysScroll::asNeeded}, this);
    auto* body = new QWidget(scroll);
    auto* sections = new QVBoxLayout(body);
    sections->setContentsMargins(Spacing::all(Spacing::px16));
    sections->setSpacing(Spacing::px12);
    sections->addWidget(buildForm());
    sections->addWidget(buildJumpSection());
    sections->addStretch(1);
    scroll->setWidget(body);
    // Only the scroll area stretches, which keeps the bottom bar outside the scrolled content and
    // at the foot of the page.
    column->addWidget(scroll, 1);
    column->addWidget(buildBottomBar());

    controller_->listen(this, [this](const EditCreateQuestionState& state) { onState(state); });
    showSections(controller_->state());
    showMode(controller_->state());
    startDetached(controller_->loadQuestion(questionId_, packageId_));
}

// Reports saved changes once, when the page goes away, instead of after each save. The optional
// and the function in it are tested separately, because calling an empty std::function throws.
EditCreateQuestionPage::~EditCreateQuestionPage()
{
    if (questionSaved_ && onSaved_ && *onSaved_)
        (*onSaved_)();
}

// Builds the form section and fills parts_, which setPartTexts, typedTexts and onAttachmentTap
// read with at(); a part left out here would make them throw.
QWidget* EditCreateQuestionPage::buildForm()
{
    const auto [section, column, headerRow, header] = newSection(question_editor_texts::editTitle, this);
    formHeader_ = header;
    connect(formHeader_, &QAbstractButton::clicked, this, [this] { controller_->changeExpansionIndex(0); });
    createButton_ = new IconButton(
        QStringLiteral("assets/images/ic_create.svg"), [](const AppColors& c) { return c.primary; }, QSize(24, 24),
        section);
    createButton_->setAccessibleName(question_editor_texts::createTitle);
    connect(createButton_, &QAbstractButton::clicked, this, [this] {
        // Starting again in create mode would lead to another addTest state, which empties the
        // fields and loses what has been typed.
        if (createModeShown_)
            return;
        controller_->startNewQuestion();
        // The button sits in the header row and can be pressed while the form is closed, so the
        // form is opened as well.
        controller_->changeExpansionIndex(0);
    });
    headerRow->addWidget(createButton_);

    formBody_ = new QWidget(section);
    auto* form = new QVBoxLayout(formBody_);
    form->setContentsMargins(Spacing::noMargins);
    form->setSpacing(Spacing::px10);
    numberLine_ = new TextLabel(
        question_editor_texts::numberLine, [](const AppTextStyles& s) { return s.px14; }, formBody_);
    form->addWidget(numberLine_);
    // Makes the field of one part, registers it under its name and appends it to the form, so the
    // order of the calls below is the order on the page.
    const auto addPart = [this, form](AttachmentName part, const QString& label) {
        auto* field = new QuestionPartField(
            label, *services_.imageCache, [this, part] { onAttachmentTap(part); }, formBody_);
        parts_[part] = field;
        form->addWidget(field);
    };
    addPart(AttachmentName::question, question_editor_texts::questionLabel);
    // Parts and labels are paired by index, so optionLabels needs an entry for each option part,
    // in the same order.
    for (std::size_t i = 0; i < kOptionParts.size(); ++i)
        addPart(kOptionParts[i], question_editor_texts::optionLabels[i]);
    form->addWidget(new TextLabel(
        question_editor_texts::correctOption, [](const AppTextStyles& s) { return s.px14; }, formBody_));
    // A tap goes to the controller first; onState then sets the selected chip from the state.
    choices_ = new ChoiceChipsRow([this](qint64 answer) { controller_->changeAnswer(answer); }, formBody_);
    form->addWidget(choices_);
    addPart(AttachmentName::answer, question_editor_texts::answerLabel);
    column->addWidget(formBody_);
    return section;
}

// Builds the section where a number is typed to open a question. The go button and finishing the
// entry in the field both lead to jumpToNumber.
QWidget* EditCreateQuestionPage::buildJumpSection()
{
    const auto [section, column, headerRow, header] = newSection(question_editor_texts::jumpSection, this);
    jumpHeader_ = header;
    connect(jumpHeader_, &QAbstractButton::clicked, this, [this] {
        // A tap on the header of the open section does nothing; going back to the form is left to
        // the form's own header and the create button.
        if (!jumpBody_->isVisibleTo(this))
            controller_->changeExpansionIndex(1);
    });

    jumpBody_ = new QWidget(section);
    auto* row = new QHBoxLayout(jumpBody_);
    row->setContentsMargins(Spacing::noMargins);
    AppTextFieldOptions options;
    options.keyboardType = KeyboardType::number;
    options.label = question_editor_texts::numberLabel;
    options.onEditingComplete = [this] { jumpToNumber(); };
    // The correction waits for a pause in typing, so that a half-typed entry is not replaced at
    // each key.
    options.onChanged = [this](const QString&) { numberDebouncer_.debounce([this] { normalizeNumber(); }); };
    numberField_ = new AppTextField(options, jumpBody_);
    row->addWidget(numberField_, 1);
    goButton_ =
        new PrimaryButton({.title = question_editor_texts::go, .onPressed = [this] { jumpToNumber(); }}, jumpBody_);
    goButton_->setAccessibleName(question_editor_texts::go);
    row->addWidget(goButton_);
    column->addWidget(jumpBody_);
    return section;
}

QWidget* EditCreateQuestionPage::buildBottomBar()
{
    bottomBar_ = new QWidget(this);
    auto* row = new QHBoxLayout(bottomBar_);
    row->setContentsMargins(Spacing::px16, Spacing::px8, Spacing::px16, Spacing::px16);
    confirmButton_ = new PrimaryButton({.title = question_editor_texts::confirm,
                                        .iconAsset = QStringLiteral("assets/images/ic_done_new.svg"),
                                        .onPressed = [this] { confirmQuestion(); }},
                                       bottomBar_);
    confirmButton_->setAccessibleName(question_editor_texts::confirm);
    row->addWidget(confirmButton_, 1);
    // deletePackage dereferences packageId_, so the button that leads to it exists only when there
    // is a package.
    if (packageId_) {
        deleteButton_ = new PrimaryButton({.title = question_editor_texts::deletePackage,
                                           .iconAsset = QStringLiteral("assets/images/ic_delete_gray.svg"),
                                           .onPressed = [this] { askToDeletePackage(); }},
                                          bottomBar_);
        deleteButton_->setAccessibleName(question_editor_texts::deletePackage);
        row->addWidget(deleteButton_, 1);
    }
    return bottomBar_;
}

QString EditCreateQuestionPage::formTitle() const
{
    return formHeader_->text();
}

QString EditCreateQuestionPage::numberLine() const
{
    return numberLine_->text();
}

bool EditCreateQuestionPage::isFormOpen() const
{
    // isVisibleTo looks only at the widgets below the page, so the result is right even before the
    // page itself is shown.
    return formBody_->isVisibleTo(this);
}

// Each case redraws what its status says has changed; the answer chips are the exception and are
// set after the switch for every status. The switch has no default, so a compiler can warn when a
// new status is not handled.
void EditCreateQuestionPage::onState(const EditCreateQuestionState& state)
{
    switch (state.status) {
    case EditCreateQuestionStateStatus::testNotAvailable:
        showMessage(question_editor_texts::notAvailable(state.availableQuestions.value_or(0)));
        break;
    case EditCreateQuestionStateStatus::loadTestSuccess:
        setPartTexts(state.testItem ? std::optional<TestItemEntity>(**state.testItem) : std::nullopt);
        showMode(state);
        // The flag holds until a jump, so a page opened with a package passes over the loaded
        // question and goes on to a new one. Without a package the loaded question stays open for
        // editing.
        if (openInCreateMode_ && packageId_)
            controller_->startNewQuestion();
        break;
    case EditCreateQuestionStateStatus::addTest:
        setPartTexts(std::nullopt);
        showMode(state);
        // Drops the answer chosen for the former question, so that firstFailedCheck asks for a
        // choice for the new one.
        controller_->changeAnswer(std::nullopt);
        break;
    case EditCreateQuestionStateStatus::saveSuccess:
        questionSaved_ = true;
        showMode(state);
        showMessage(question_editor_texts::saved);
        break;
    case EditCreateQuestionStateStatus::saveFailed:
        showMessage(question_editor_texts::saveFailed);
        break;
    case EditCreateQuestionStateStatus::addTestSuccess:
        questionSaved_ = true;
        showMessage(question_editor_texts::added);
        break;
    case EditCreateQuestionStateStatus::addTestFailed:
        showMessage(question_editor_texts::addFailed);
        break;
    case EditCreateQuestionStateStatus::changeExpansionIndex:
        showSections(state);
        break;
    case EditCreateQuestionStateStatus::attachmentAdded:
        // All fields are set, not just the one that changed: a part without an entry gets none,
        // which clears a removed image. Images are set in this case alone, as setPartTexts deals
        // only with texts.
        for (const auto& [part, field] : parts_)
            field->setImagePath(attachedImage(state.attachments, part));
        break;
    case EditCreateQuestionStateStatus::changeAnswer:
    case EditCreateQuestionStateStatus::initial:
    case EditCreateQuestionStateStatus::loadTestFailed:
        break;
    }
    // A choice in the state wins over the stored answer: stored 2 with choice 3 selects 3, stored
    // 2 without a choice selects 2, and with neither the row is given none.
    const std::optional<qint64> stored = state.testItem ? (*state.testItem)->correctAnswer : std::nullopt;
    choices_->setSelected(state.answer ? state.answer : stored);
}

// Shows one section at a time: index 0 or none opens the form, any other index the jump section.
// The bottom bar goes with the form, so its buttons are out of reach while the form is hidden.
void EditCreateQuestionPage::showSections(const EditCreateQuestionState& state)
{
    const bool formOpen = state.expansionIndex.value_or(0) == 0;
    formBody_->setVisible(formOpen);
    jumpBody_->setVisible(!formOpen);
    bottomBar_->setVisible(formOpen);
}

// Two statuses switch the mode. On any other, such as saveSuccess, the flag keeps its value and
// just the title and the number line are refreshed.
void EditCreateQuestionPage::showMode(const EditCreateQuestionState& state)
{
    if (state.status == EditCreateQuestionStateStatus::addTest)
        createModeShown_ = true;
    else if (state.status == EditCreateQuestionStateStatus::loadTestSuccess)
        createModeShown_ = false;
    formHeader_->setText(createModeShown_ ? question_editor_texts::createTitle : question_editor_texts::editTitle);
    formHeader_->setAccessibleName(formHeader_->text());
    QString number;
    // A new question is numbered after the existing ones: a total of 12 gives 13, and an unknown
    // total counts as 0 and gives 1. In edit mode a question without a number leaves this part
    // blank.
    if (createModeShown_)
        number = QString::number(state.totalQuestions.value_or(0) + 1);
    else if (state.testItem && (*state.testItem)->questionNumber)
        number = QString::number(*(*state.testItem)->questionNumber);
    numberLine_->setText(question_editor_texts::numberLine + number);
}

// Fills the six text fields, or empties them when there is no question. A missing text or option
// also gives an empty field, so no text of the previous question remains.
void EditCreateQuestionPage::setPartTexts(const std::optional<TestItemEntity>& question)
{
    const auto optionText = [&question](const std::optional<QuestionContent>& option) {
        return option ? option->text.value_or(QString()) : QString();
    };
    parts_.at(AttachmentName::question)->setText(question ? question->questionText.value_or(QString()) : QString());
    parts_.at(AttachmentName::option1)->setText(question ? optionText(question->option1) : QString());
    parts_.at(AttachmentName::option2)->setText(question ? optionText(question->option2) : QString());
    parts_.at(AttachmentName::option3)->setText(question ? optionText(question->option3) : QString());
    parts_.at(AttachmentName::option4)->setText(question ? optionText(question->option4) : QString());
    parts_.at(AttachmentName::answer)->setText(question ? question->answerText.value_or(QString()) : QString());
}

PartTexts EditCreateQuestionPage::typedTexts() const
{
    std::array<QString, 4> options;
    for (std::size_t i = 0; i < kOptionParts.size(); ++i)
        options[i] = parts_.at(kOptionParts[i])->text();
    return PartTexts::fromTyped(parts_.at(AttachmentName::question)->text(), options,
                                parts_.at(AttachmentName::answer)->text());
}

// Returns the message of the first check that fails, or none when the form may be saved. An
// unchanged question is reported first, then a missing question, a missing option and a missing
// choice. The answer text is not checked and may stay empty.
std::optional<QString> EditCreateQuestionPage::firstFailedCheck() const
{
    const EditCreateQuestionState& state = controller_->state();
    const PartTexts typed = typedTexts();
    // The form is composed into a full question and compared by its stored columns, so a text that
    // was changed and then restored counts as unchanged. When no question can be composed, this
    // check is passed over.
    if (state.testItem) {
        const std::optional<TestItemEntity> candidate = controller_->composedQuestion(typed, true);
        if (candidate && storesTheSame(*candidate, **state.testItem))
            return question_editor_texts::nothingChanged;
    }
    // An image can stand in for a missing text, but an empty path counts as no image.
    const auto hasMedia = [&state](AttachmentName part) {
        const std::optional<QString> image = attachedImage(state.attachments, part);
        return image && !image->isEmpty();
    };
    if (!typed.question && !hasMedia(AttachmentName::question))
        return question_editor_texts::questionMissing;
    // Stops at the first gap: with options 2 and 4 missing, only the message at index 1, for
    // option 2, is returned.
    for (std::size_t i = 0; i < kOptionParts.size(); ++i) {
        if (!typed.options[i] && !hasMedia(kOptionParts[i]))
            return question_editor_texts::optionMissing[i];
    }
    if (!state.answer)
        return question_editor_texts::choiceMissing;
    return std::nullopt;
}

void EditCreateQuestionPage::confirmQuestion()
{
    if (saving_)
        return;
    if (const std::optional<QString> failed = firstFailedCheck()) {
        showMessage(*failed);
        return;
    }
    // Read once and carried into the callback, so that the save matches what the dialog announced.
    const bool isEdit = controller_->isEditing();
    openDialog(isEdit ? question_editor_texts::editDialogTitle : question_editor_texts::addDialogTitle,
               isEdit ? question_editor_texts::editDialogMessage : question_editor_texts::addDialogMessage,
               [this, isEdit] { startDetached(submitQuestion(isEdit)); });
}

// Saves the form. After a successful add it also prepares the page for the next new question;
// after an edit it leaves the fields as they are.
GuardedTask<> EditCreateQuestionPage::submitQuestion(bool isEdit)
{
    // confirmQuestion tested the flag before its dialog opened, and another save may have begun
    // since. Nothing is awaited between this test and setting the flag, so two saves cannot both
    // get through.
    if (saving_)
        co_return;
    saving_ = true;
    // The page can be destroyed during an await, so self is tested after each one before a member
    // is touched.
    const QPointer<EditCreateQuestionPage> self(this);
    auto saving = controller_->saveQuestion(typedTexts(), isEdit);
    co_await std::move(saving);
    if (!self)
        co_return;
    if (!isEdit) {
        // A failed add keeps the typed texts and the choice, and lowers the flag so that the user
        // can try again.
        if (controller_->state().status == EditCreateQuestionStateStatus::addTestFailed) {
            saving_ = false;
            co_return;
        }
        setPartTexts(std::nullopt);
        controller_->changeAnswer(std::nullopt);
        auto reload = controller_->loadQuestion(questionId_, packageId_);
        co_await std::move(reload);
        if (!self)
            co_return;
        // A reload that ends in loadTestSuccess takes the page out of create mode. onState returns
        // to it by itself only while openInCreateMode_ is set, so after a jump this call is what
        // brings the empty form back.
        controller_->startNewQuestion();
    }
    saving_ = false;
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
}

void EditCreateQuestionPage::jumpToNumber()
{
    const QString typed = numberField_->text().trimmed();
    if (typed.isEmpty())
        return;
    // Cleared before the load, because otherwise loadTestSuccess would make onState start a new
    // question instead of staying on the requested one.
    openInCreateMode_ = false;
    startDetached(controller_->loadQuestion(questionId_, packageId_, parsedNumber(typed)));
}

// Replaces whatever is not a number of at least 1 with "1", which covers "0", "-4" and an emptied
// field. The value "1" passes the test itself, so the correction cannot set off another one.
void EditCreateQuestionPage::normalizeNumber()
{
    const std::optional<qint64> number = parsedNumber(numberField_->text());
    if (!number || *number < 1)
        numberField_->setText(QStringLiteral("1"));
}

// A part takes one image, so a tap offers to delete the present one, and the choice of a source
// appears only when there is none.
void EditCreateQuestionPage::onAttachmentTap(AttachmentName part)
{
    if (parts_.at(part)->imagePath()) {
        openDialog(question_editor_texts::deleteImage, question_editor_texts::deleteImageQuestion,
                   [this, part] { controller_->removeAttachment(part); });
        return;
    }
    QList<SheetOption> options{
        {question_editor_texts::takePhoto,
         [this, part] {
             // popTop takes the topmost overlay, so it has to run while the sheet is still on top,
             // before the picking can open anything.
             OverlayHost::of(this).popTop();
             startDetached(pickAttachment(part, true));
         }},
        {question_editor_texts::fromGallery,
         [this, part] {
             OverlayHost::of(this).popTop();
             startDetached(pickAttachment(part, false));
         }},
    };
    DialogHelper(this).openImageSourceDialog(options);
}

GuardedTask<> EditCreateQuestionPage::pickAttachment(AttachmentName part, bool fromCamera)
{
    const QPointer<EditCreateQuestionPage> self(this);
    // This copy of the shared pointer keeps the controller alive until the pick ends, even if the
    // page has released its own.
    const std::shared_ptr<EditCreateQuestionController> controller = controller_;
    auto picking =
        fromCamera ? controller->pickAttachmentFromCamera(part) : controller->pickAttachmentFromGallery(part);
    const AttachmentPick outcome = co_await std::move(picking);
    // Only a failure is reported here; a new image reaches its field through the attachmentAdded
    // state.
    if (self && outcome == AttachmentPick::failed)
        showMessage(question_editor_texts::imageFailed);
}

void EditCreateQuestionPage::askToDeletePackage()
{
    openDialog(question_editor_texts::deletePackage, question_editor_texts::deletePackageQuestion,
               [this] { startDetached(deletePackage()); });
}

GuardedTask<> EditCreateQuestionPage::deletePackage()
{
    const QPointer<EditCreateQuestionPage> self(this);
    const std::shared_ptr<LocalPackagesHelper> packages = services_.packages;
    try {
        auto deleting = packages->deletePackage(*packageId_);
        co_await std::move(deleting);
    } catch (const std::exception& error) {
        qCWarning(lcQuestionEditor) << "Deleting package" << *packageId_ << "failed:" << error.what();
        if (self)
            showMessage(question_editor_texts::deleteFailed);
        co_return;
    }
    if (!self)
        co_return;
    // Closes the page with true as its result after a successful delete. Without a navigator the
    // page stays open.
    if (AppNavigator* navigator = AppNavigator::of(this))
        navigator->closePage(this, QVariant(true));
}

// Opens a yes/no dialog. Only the yes action is given the callback; the no action is made without
// one, so declining starts nothing.
void EditCreateQuestionPage::openDialog(const QString& title, const QString& message, std::function<void()> onYes)
{
    QWidget* yes = closingDialogAction(this, question_editor_texts::yes, std::move(onYes));
    QWidget* no = closingDialogAction(this, question_editor_texts::no);
    DialogHelper(this).openAppDialog({yes, no}, message, title);
}

void EditCreateQuestionPage::showMessage(const QString& message)
{
    services_.appUtil->showSnackBar(this, message);
}

} // namespace zendor::question_bank

#include "moc_edit_create_question_page.cpp"

/*
 * Shows the profile page: a header with the photo and the name card over it, and a form that edits
 * the texts. The constructor builds the widgets, fills them from the stored profile, then listens
 * to the controller and starts a load. From then on user actions go to the controller, and results
 * come back through onState, which redraws the names, the photo or the form, shows messages, and
 * closes the page after a save. The page keeps no profile of its own: each redraw reads
 * shownProfile and the photo change from the controller.
 */
#include "features/profile/presentation/profile_page.h"

#include "core/app/navigation/app_navigator.h"
#include "core/base/detached_task.h"
#include "core/network/app_exception.h"
#include "core/storage/account_storage.h"
#include "core/widget/app_text_field.h"
#include "core/widget/app_util.h"
#include "core/widget/back_action.h"
#include "core/widget/dialog_helper.h"
#include "core/widget/icon_button.h"
#include "core/widget/image/app_image.h"
#include "core/widget/image/image_cache_service.h"
#include "core/widget/loading_indicator.h"
#include "core/widget/overlay_host.h"
#include "core/widget/primary_button.h"
#include "core/widget/rounded_panel.h"
#include "core/widget/scroll_body.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "features/profile/presentation/profile_form.h"
#include "features/profile/presentation/profile_texts.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace zendor::profile {
namespace {

constexpr int kHeaderHeight = 250;
constexpr int kSaveButtonSide = 60;

using namespace profile_state;

// The server keeps the number as 98…; the user knows it, and signs in with it, as 09….
QString phoneAsTyped(const std::optional<QString>& phone)
{
    // If accountNumber gives nothing, the stored text is shown unchanged; a result of 9120000000
    // becomes 09120000000.
    const QString number = phone ? accountNumber(*phone) : QString();
    return number.isEmpty() ? phone.value_or(QString()) : QStringLiteral("0") + number;
}

QString textOrEmpty(const std::optional<QString>& text)
{
    return text.value_or(QString());
}

QString photoProblemText(PhotoProblem problem)
{
    // No default: each problem is listed, so the compiler can point out a new one; notAnImage
    // leaves the switch for the text below.
    switch (problem) {
    case PhotoProblem::tooLarge:
        return profile_texts::photoTooLarge;
    case PhotoProblem::noSpace:
        // A full disk uses the same message as the storage exception, with the general text if
        // that has none.
        return StorageFullException().userMessage().value_or(profile_texts::photoNotWritten);
    case PhotoProblem::notWritten:
        return profile_texts::photoNotWritten;
    case PhotoProblem::notAnImage:
        break;
    }
    return profile_texts::photoInvalid;
}

} // namespace

ProfilePage::ProfilePage(std::shared_ptr<ProfileController> controller, std::shared_ptr<AppUtil> appUtil,
                         std::shared_ptr<ImageCacheService> imageCache, QWidget* parent)
    : QWidget(parent),
      controller_(std::move(controller)),
      appUtil_(std::move(appUtil)),
      imageCache_(std::move(imageCache))
{
    setObjectName(QStringLiteral("profilePage"));
    setPageBackAction(*this, [this] { closePage(); });
    auto* scroll = buildScrollBody({.sideways = SidewaysScroll::asNeeded}, this);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(Spacing::none, Spacing::none, Spacing::none, Spacing::px24);
    column->addWidget(buildHeader());
    column->addWidget(buildForm());
    column->addStretch(1);
    scroll->setWidget(body);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(Spacing::noMargins);
    page->addWidget(scroll);

    // A stored copy, if there is one, fills the page before the load has answered.
    fillForm();
    showNames();
    showPhoto();
    // Listening starts after the widgets exist, since onState uses them, and before the load, so
    // that its states are not missed.
    controller_->listen(this, [this](const ProfileState& state) { onState(state); });
    startDetached(controller_->getProfile());
}

QWidget* ProfilePage::buildHeader()
{
    header_ = new QWidget(this);
    // Fixed, so the header keeps its size with or without a photo.
    header_->setFixedHeight(kHeaderHeight);
    headerLayout_ = new QGridLayout(header_);
    headerLayout_->setContentsMargins(Spacing::noMargins);

    auto* card = new RoundedPanel([](const AppColors& c) { return c.card; }, RoundedPanel::Corners::all(8), header_);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(Spacing::px16, Spacing::px8, Spacing::px16, Spacing::px8);
    nameCard_ = new TextLabel(
        QString(), [](const AppTextStyles& s) { return boldTextStyle(s.px16); }, card);
    nameCard_->setAlignment(Qt::AlignCenter);
    nameCard_->setObjectName(QStringLiteral("nameCard"));
    cardLayout->addWidget(nameCard_);
    // The card, both buttons and the photo share cell 0, 0; their alignment places them and the
    // stacking order decides what lies on top.
    headerLayout_->addWidget(card, 0, 0, Qt::AlignCenter);

    auto* back = new IconButton(
        QStringLiteral("assets/images/ic_arrow_back.svg"), [](const AppColors& c) { return c.text; }, QSize(24, 24),
        header_);
    back->setAccessibleName(profile_texts::back);
    connect(back, &QAbstractButton::clicked, this, [this] { closePage(); });
    headerLayout_->addWidget(back, 0, 0, Qt::AlignTop | Qt::AlignLeading);

    auto* edit = new QPushButton(profile_texts::editPhoto, header_);
    edit->setFlat(true);
    edit->setAccessibleName(profile_texts::editPhoto);
    edit->setCursor(Qt::PointingHandCursor);
    connect(edit, &QPushButton::clicked, this, [this] { openPhotoOptions(); });
    editPhoto_ = edit;
    headerLayout_->addWidget(edit, 0, 0, Qt::AlignTop | Qt::AlignTrailing);
    return header_;
}

QWidget* ProfilePage::buildForm()
{
    auto* form = new QWidget(this);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(Spacing::px20, Spacing::px16, Spacing::px20, Spacing::none);
    column->setSpacing(Spacing::px16);
    column->addWidget(new TextLabel(
        profile_texts::formTitle, [](const AppTextStyles& s) { return boldTextStyle(s.px18); }, form));
    const QString nameIcon = QStringLiteral("assets/images/ic_name.svg");
    firstName_ = addField(column, profile_texts::firstName, nameIcon, 15);
    lastName_ = addField(column, profile_texts::lastName, nameIcon, 15);
    email_ = addField(column, profile_texts::email, QStringLiteral("assets/images/ic_email.svg"), 50);
    // The phone number is for reading only: the field is disabled and save does not collect it.
    userName_ = addField(column, profile_texts::userName, QStringLiteral("assets/images/ic_mobile_new.svg"),
                         std::nullopt, false);
    // The limit of 10 matches the length isValidNationalCode demands.
    nationalCode_ =
        addField(column, profile_texts::nationalCode, QStringLiteral("assets/images/ic_national_code.svg"), 10);
    address_ = addField(column, profile_texts::address, QStringLiteral("assets/images/ic_address.svg"), 100);
    // Addresses, codes and numbers read left to right inside the line.
    for (AppTextField* field : {email_, userName_, nationalCode_})
        field->editor()->setLayoutDirection(Qt::LeftToRight);

    // A slot without a layout, so that the button and the indicator can lie over each other at the
    // same place.
    auto* saveSlot = new QWidget(form);
    saveSlot->setFixedSize(kSaveButtonSide, kSaveButtonSide);
    PrimaryButtonOptions options;
    options.iconAsset = QStringLiteral("assets/images/ic_accept_new.svg");
    options.onPressed = [this] { save(); };
    options.size = QSize(kSaveButtonSide, kSaveButtonSide);
    // Half the side, 30 of 60, rounds the square button into a circle.
    options.radius = kSaveButtonSide / 2.0;
    options.elevation = 2;
    save_ = new PrimaryButton(options, saveSlot);
    save_->setAccessibleName(profile_texts::save);
    save_->setGeometry(0, 0, kSaveButtonSide, kSaveButtonSide);
    saving_ = new LoadingIndicator(kSaveButtonSide, kSaveButtonSide, saveSlot);
    saving_->setGeometry(0, 0, kSaveButtonSide, kSaveButtonSide);
    // Clicks pass through to the button beneath; a save pressed during a request is ignored by the
    // controller.
    saving_->setAttribute(Qt::WA_TransparentForMouseEvents);
    saving_->hide();
    column->addWidget(saveSlot, 0, Qt::AlignHCenter);
    return form;
}

AppTextField* ProfilePage::addField(QLayout* layout, const QString& label, const QString& icon,
                                    std::optional<int> limit, bool enabled)
{
    AppTextFieldOptions options;
    options.label = label;
    options.prefixIconAsset = icon;
    options.maxLength = limit;
    options.enabled = enabled;
    // Completing the input in a field saves the form, just as the button does.
    options.onEditingComplete = [this] { save(); };
    auto* field = new AppTextField(options, layout->parentWidget());
    field->setAccessibleName(label);
    layout->addWidget(field);
    return field;
}

bool ProfilePage::isSaving() const
{
    // A running load is a loading state too; the event tells the save apart, so only a save shows
    // the indicator.
    const auto* running = controller_->state().as<loading>();
    return running && running->event == ProfileEvent::updateProfile;
}

void ProfilePage::onState(const ProfileState& state)
{
    // Evaluated for each state, so the indicator also disappears when a save ends in an error.
    saving_->setVisible(isSaving());
    if (const auto* response = state.as<onResponse>()) {
        showNames();
        showPhoto();
        // Only a load refills the texts and stays on the page; a save's answer goes on to the
        // message and the close.
        if (response->event == ProfileEvent::getProfile) {
            fillForm();
            return;
        }
        appUtil_->showSnackBar(this, profile_texts::saved);
        closePage();
    } else if (const auto* failed = state.as<onError>()) {
        // After an error the page stays open with the typed texts, so the user can save again.
        appUtil_->showFailureMessage(this, failed->error.error());
    } else if (state.is<imageChanged>()) {
        showPhoto();
    } else if (const auto* rejected = state.as<photoRejected>()) {
        appUtil_->showSnackBar(this, photoProblemText(rejected->problem));
    }
}

void ProfilePage::fillForm()
{
    const std::optional<ProfileModel> shown = controller_->shownProfile();
    const ProfileModel profile = shown.value_or(ProfileModel{});
    firstName_->setText(textOrEmpty(profile.firstName));
    lastName_->setText(textOrEmpty(profile.lastName));
    email_->setText(textOrEmpty(profile.email));
    userName_->setText(phoneAsTyped(profile.phone));
    nationalCode_->setText(textOrEmpty(profile.nationalCode));
    address_->setText(textOrEmpty(profile.address));
}

void ProfilePage::showNames()
{
    const ProfileModel profile = controller_->shownProfile().value_or(ProfileModel{});
    nameCard_->setText(nameCardText(profile.firstName, profile.lastName));
}

void ProfilePage::showPhoto()
{
    // Deleting the old picture also takes it out of the layout, so pictures do not pile up in the
    // shared cell.
    delete photo_;
    // A new pick comes first, then the profile's photo unless it was removed.
    std::optional<QString> source = controller_->pickedPath();
    if (!source && !controller_->isPhotoRemoved()) {
        if (const std::optional<ProfileModel> shown = controller_->shownProfile())
            source = shown->profileImage;
    }
    if (!source || source->isEmpty())
        return;
    auto* picture = new AppImage(*imageCache_, *source, std::nullopt, std::nullopt, BoxFit::cover, header_);
    picture->setObjectName(QStringLiteral("profilePhoto"));
    headerLayout_->addWidget(picture, 0, 0);
    // A new child lies above its siblings and would cover the name card and the buttons.
    picture->lower();
    photo_ = picture;
}

void ProfilePage::save()
{
    const ProfileFormTexts texts{firstName_->text(), lastName_->text(), email_->text(), nationalCode_->text(),
                                 address_->text()};
    if (const std::optional<QString> problem = profileFormProblem(texts)) {
        appUtil_->showSnackBar(this, *problem);
        return;
    }
    // Read once, so that the built profile and the comparison use the same base.
    const std::optional<ProfileModel> shown = controller_->shownProfile();
    const ProfileModel profile = profileFromForm(texts, shown);
    const bool photoChanged = controller_->pickedPath() || controller_->isPhotoRemoved();
    if (isUnchanged(profile, shown, photoChanged)) {
        appUtil_->showSnackBar(this, profile_texts::nothingChanged);
        return;
    }
    // focusWidget is null when no child has had the focus.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    // Not awaited: the outcome arrives in onState.
    startDetached(controller_->updateProfile(profile));
}

void ProfilePage::openPhotoOptions()
{
    QList<SheetOption> options;
    const std::optional<ProfileModel> shown = controller_->shownProfile();
    // After a removal without a new pick there is nothing to remove, and the option is left out.
    const bool hasPhoto = !controller_->isPhotoRemoved() && shown && shown->profileImage;
    // The options' callbacks may run after the page is gone, so each tests this pointer before
    // using members.
    const QPointer<ProfilePage> page(this);
    // popTop closes whatever is uppermost, so nothing may open above the sheet before this runs.
    const auto closeDialog = [page] {
        if (page)
            OverlayHost::of(page).popTop();
    };
    if (hasPhoto || controller_->pickedPath())
        options.append({profile_texts::removePhoto, [this, page, closeDialog] {
                            // Removing only redraws the photo and opens nothing, so the sheet can
                            // close afterwards.
                            if (page)
                                controller_->removeProfilePhoto();
                            closeDialog();
                        }});
    options.append({profile_texts::takePhoto, [this, page, closeDialog] {
                        // The sheet closes first, so that popTop cannot hit something the picker
                        // has opened.
                        closeDialog();
                        if (page)
                            startDetached(controller_->takeProfilePhoto());
                    }});
    options.append({profile_texts::fromGallery, [this, page, closeDialog] {
                        closeDialog();
                        if (page)
                            startDetached(controller_->pickProfilePhotoFromGallery());
                    }});
    DialogHelper(this).openImageSourceDialog(options);
}

void ProfilePage::closePage()
{
    // The route promises true on closing, whether or not something was saved; without a navigator
    // nothing happens.
    if (AppNavigator* navigator = AppNavigator::of(this))
        navigator->closePage(this, true);
}

} // namespace zendor::profile

#include "moc_profile_page.cpp"

/*
 * Declares the profile page's widget, which is built around three shared services: a controller,
 * an app utility and an image cache. State changes enter through one handler, and the form, name
 * and photo each have their own private step to refresh them. The page keeps direct pointers to
 * its inputs and buttons, and the public accessors hand out those same pointers, so a caller
 * borrows them and must not delete them.
 */
#pragma once

#include "features/profile/presentation/profile_controller.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QGridLayout;

namespace zendor {
class AppTextField;
class AppUtil;
class ImageCacheService;
class LoadingIndicator;
class PrimaryButton;
class TextLabel;
} // namespace zendor

namespace zendor::profile {

// "/profilePage": the photo and name, and the form of the user's details. Always closes with
// true (back arrow, Escape, a successful save).
class ProfilePage : public QWidget {
    Q_OBJECT
public:
    ProfilePage(std::shared_ptr<ProfileController> controller, std::shared_ptr<AppUtil> appUtil,
                std::shared_ptr<ImageCacheService> imageCache, QWidget* parent = nullptr);

    AppTextField* firstNameField() const { return firstName_; }
    AppTextField* lastNameField() const { return lastName_; }
    AppTextField* emailField() const { return email_; }
    AppTextField* userNameField() const { return userName_; }
    AppTextField* nationalCodeField() const { return nationalCode_; }
    AppTextField* addressField() const { return address_; }
    PrimaryButton* saveButton() const { return save_; }
    QWidget* editPhotoButton() const { return editPhoto_; }
    TextLabel* nameCard() const { return nameCard_; }
    // The photo layer's picture; null when no photo is shown.
    QWidget* photo() const { return photo_; }
    bool isSaving() const;

    void save();
    void openPhotoOptions();

private:
    QWidget* buildHeader();
    QWidget* buildForm();
    AppTextField* addField(QLayout* layout, const QString& label, const QString& icon, std::optional<int> limit,
                           bool enabled = true);
    // Takes one case of the ProfileState union. Loading, response and error also carry a
    // ProfileEvent, which tells a fetch of the profile from an update of it.
    void onState(const ProfileState& state);
    void fillForm();
    void showNames();
    void showPhoto();
    void closePage();

    std::shared_ptr<ProfileController> controller_;
    std::shared_ptr<AppUtil> appUtil_;
    std::shared_ptr<ImageCacheService> imageCache_;
    QWidget* header_ = nullptr;
    QGridLayout* headerLayout_ = nullptr;
    // A QPointer turns null by itself when the picture widget is destroyed, so photo() cannot
    // return a dangling pointer. The plain pointers below have no such tracking.
    QPointer<QWidget> photo_;
    QWidget* editPhoto_ = nullptr;
    TextLabel* nameCard_ = nullptr;
    AppTextField* firstName_ = nullptr;
    AppTextField* lastName_ = nullptr;
    AppTextField* email_ = nullptr;
    AppTextField* userName_ = nullptr;
    AppTextField* nationalCode_ = nullptr;
    AppTextField* address_ = nullptr;
    PrimaryButton* save_ = nullptr;
    LoadingIndicator* saving_ = nullptr;
};

} // namespace zendor::profile

/*
 * Opens a finished exam question as a dialog and carries its follow-ups, the favourite flag and
 * the source package. showQuestionInfoDialog first awaits the stored flag and whether the package
 * is downloaded; the route then builds its widgets from those answers in its constructor. A
 * favourite toggle writes to the question bank, swaps the item for a changed copy and rebuilds the
 * question view. A package request goes to the controller, whose states return through
 * onPackageState, which closes the dialog and opens the details sheet. Favourite and cart requests
 * run detached and reach widgets through QPointer, as these may go meanwhile.
 */
#include "features/catalogue/presentation/question_info_dialog.h"

#include "core/base/detached_task.h"
#include "core/storage/app_preferences.h"
#include "core/widget/app_util.h"
#include "core/widget/image/image_cache_service.h"
#include "core/widget/layout_height.h"
#include "core/widget/loading_indicator.h"
#include "core/widget/overlay_host.h"
#include "core/widget/rounded_panel.h"
#include "core/widget/route_scope.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "core/widget/theme/app_theme_provider.h"
#include "features/catalogue/api/presentation/package_details_sheet.h"
#include "features/catalogue/api/presentation/package_payment.h"
#include "features/catalogue/catalogue_log.h"
#include "features/catalogue/presentation/catalogue_texts.h"
#include "features/catalogue/presentation/category_texts.h"
#include "features/catalogue/presentation/load_failure_message.h"
#include "features/online_exam/api/data/online_exam_test_model.h"
#include "features/online_exam/api/presentation/online_exam_answer_sheet_controller.h"
#include "features/question_bank/api/data/local_packages_helper.h"
#include "features/question_bank/api/domain/question_copy.h"
#include "features/question_bank/api/presentation/option_values.h"
#include "features/question_bank/api/presentation/question_view.h"
#include "features/store/api/domain/cart_service.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace zendor::catalogue {

using store::BuyItemType;
using store::CartService;
using store::PaymentSheet;

// A button of the dialog's row: a faint fill and a line in the theme colour, ends rounded, its
// label or, while its request runs, a small loading indicator.
class QuestionInfoButton : public QAbstractButton {
public:
    static constexpr double kRadius = 24;
    static constexpr double kBorder = 1.5;
    static constexpr int kHeight = 44;
    static constexpr int kIndicatorSize = 25;

    QuestionInfoButton(const QString& label, QWidget* parent) : QAbstractButton(parent)
    {
        setText(label);
        setAccessibleName(label);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(kHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(Spacing::noMargins);
        indicator_ = new LoadingIndicator(kIndicatorSize, kIndicatorSize, this);
        indicator_->setFixedSize(kIndicatorSize, kIndicatorSize);
        indicator_->hide();
        layout->addWidget(indicator_, 0, Qt::AlignCenter);
    }

    // The label is not drawn while the indicator shows, so the button must be repainted on every
    // switch. The text itself stays set and returns when loading ends.
    void setLoading(bool loading)
    {
        indicator_->setVisible(loading);
        update();
    }
    [[nodiscard]] bool isLoading() const { return indicator_->isVisible(); }

    QSize sizeHint() const override { return {120, kHeight}; }
    // No minimum width, so a long label cannot force the row wider than the card; both buttons
    // shrink with it.
    QSize minimumSizeHint() const override { return {0, kHeight}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& theme = appThemeOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = theme.colors().primary;
        // Only this copy of the colour is made faint; the outline below takes the theme colour at
        // full strength.
        fill.setAlphaF(0.1F);
        // A pen draws half its width on either side of the path, so the area is inset by 0.75 to
        // keep the 1.5 line inside the widget. The height of 44 then leaves 42.5, whose half,
        // 21.25, is below kRadius, so the ends are rounded over their full height.
        const QRectF area = QRectF(rect()).adjusted(kBorder / 2, kBorder / 2, -kBorder / 2, -kBorder / 2);
        QPainterPath shape;
        shape.addRoundedRect(area, kRadius, kRadius);
        painter.fillPath(shape, fill);
        QPen line(theme.colors().primary, kBorder);
        // Keyboard focus is shown by a line twice as wide, 3 instead of 1.5.
        if (hasFocus())
            line.setWidthF(kBorder * 2);
        painter.setPen(line);
        painter.drawPath(shape);
        if (isLoading())
            return;
        painter.setFont(theme.textStyles().px14.font());
        painter.setPen(theme.colors().text);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // Return and Enter click at once and end here, so they do not travel on to the dialog.
        // Other keys, Space among them, keep the base class's handling.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }

private:
    LoadingIndicator* indicator_ = nullptr;
};

namespace {

constexpr int kSidePadding = 22;
constexpr int kButtonGap = 4;

// The id a question is kept under in the local question bank.
std::optional<qint64> bankIdOf(const question_bank::TestItemEntity& item)
{
    // The quiz id goes first: quiz 40 with id 7 gives 40, no quiz with id 7 gives 7. With neither
    // there is no bank id, and callers then skip the lookup or the write.
    return item.quiz ? item.quiz : item.id;
}

// Null when there is no item or the item has no source package. The pointer is borrowed from the
// item, so fetch it again after the item has been replaced.
const online_exam::QuizPackageInfoModel* sourceOf(const std::optional<question_bank::TestItemEntity>& item)
{
    return item ? item->quizPackageInfo.get() : nullptr;
}

// The cart action: the sheet is already closed; the message goes to the answer sheet.
GuardedTask<> changeCart(QPointer<QWidget> context, question_bank::PackagePtr package,
                         std::shared_ptr<CartService> cart, std::shared_ptr<AppUtil> appUtil)
{
    // Read once, before the request: success flips the package's flag, while the branch, the
    // message and the failure text must all follow the state the user acted on.
    const bool inCart = package->isInCart();
    QString message = inCart ? category_texts::removedFromCart : category_texts::addedToCart;
    try {
        if (inCart) {
            // Removal goes by the cart row's id, not the package's. Without it no request is sent
            // and no message is shown.
            if (!package->itemCartId) {
                qCWarning(lcCatalogue) << "A package in the cart without its cart row cannot be removed";
                co_return;
            }
            auto removal = cart->removeFromCart(*package->itemCartId);
            co_await std::move(removal);
            package->isAddedToCart = false;
            package->itemCartId.reset();
        } else {
            if (!package->id) {
                qCWarning(lcCatalogue) << "A package without an id cannot go into the cart";
                co_return;
            }
            auto addition = cart->addToCart(BuyItemType::quizPackage, *package->id, package->categoryId());
            const std::optional<qint64> cartRowId = co_await std::move(addition);
            // The details opened again show the package as it now stands.
            package->isAddedToCart = true;
            package->itemCartId = cartRowId;
        }
    } catch (const std::exception& error) {
        // The package is changed only after its request has completed, so a failure leaves its
        // cart state as it was and just replaces the success message.
        qCWarning(lcCatalogue) << "The cart request failed:" << error.what();
        message = inCart ? catalogue_texts::removeFromCartFailed : catalogue_texts::addToCartFailed;
    }
    // The opener may have been destroyed during the request. The package has then still been
    // updated, and only the message is dropped.
    if (context)
        appUtil->showSnackBar(context, message);
}

} // namespace

// Does nothing without a context or a package. The sheet's actions keep references to clock and
// locator, so both must outlive the sheet; the opener is held weakly and may go earlier.
void showQuestionPackageDetails(QWidget* context, const question_bank::PackagePtr& package, WidgetClock& clock,
                                ServiceLocator& locator)
{
    if (!context || !package)
        return;
    const QPointer<QWidget> opener(context);
    PackageDetailsSheet sheet;
    sheet.context = context;
    sheet.package = package;
    sheet.onBuy = [opener, &clock, &locator](PackageDetailsDialog& dialog) {
        if (!opener)
            return;
        PaymentSheet payment;
        payment.context = opener;
        payment.bottomGap = false;
        payment.clock = &clock;
        payment.locator = &locator;
        showPackagePaymentSheet(dialog, std::move(payment));
    };
    sheet.onCart = [opener, &locator](PackageDetailsDialog& dialog) {
        // The package is taken before the dialog closes, and the coroutine keeps its own copy of
        // the pointer, so the request does not depend on the dialog staying alive.
        const question_bank::PackagePtr chosen = dialog.package();
        dialog.close();
        startDetached(changeCart(opener, chosen, locator.get<CartService>(), locator.get<AppUtil>()));
    };
    sheet.locator = &locator;
    startDetached(showPackageDetailsSheet(std::move(sheet)));
}

// The dialog's locator must already be set, as the question view and the package button fetch
// services from it during construction. The downloaded answer is fixed from here on: it picks the
// package button's label and takes part in offersFavorite.
QuestionInfoDialogRoute::QuestionInfoDialogRoute(question_bank::QuestionInfoDialog dialog, bool downloaded)
    : DialogRoute({}), dialog_(std::move(dialog)), downloaded_(downloaded)
{
    setObjectName(QStringLiteral("questionInfoDialog"));
    buildContent();
}

// There is no controller when the question has no source package or when the controller could not
// be obtained.
QuestionInfoDialogRoute::~QuestionInfoDialogRoute()
{
    if (packageController_)
        packageController_->close();
}

void QuestionInfoDialogRoute::buildContent()
{
    column_ = new QVBoxLayout(card());
    column_->setContentsMargins(kSidePadding, Spacing::px16, kSidePadding, Spacing::px16);
    column_->setSpacing(Spacing::px8);
    auto* title = new TextLabel(
        dialog_.title, [](const AppTextStyles& s) { return boldTextStyle(s.px14); }, card());
    title->setObjectName(QStringLiteral("questionInfoTitle"));
    title->setWordWrap(true);
    column_->addWidget(title);
    auto* number = new TextLabel(
        category_texts::questionNumber + QString::number(dialog_.number), [](const AppTextStyles& s) { return s.px14; },
        card());
    number->setObjectName(QStringLiteral("questionInfoNumber"));
    column_->addWidget(number);
    rebuildQuestion();

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(kButtonGap);
    const online_exam::QuizPackageInfoModel* source = sourceOf(dialog_.item);
    // A source id is enough for the button to appear, though openPackage also needs the exam and
    // the category. Both buttons have stretch 1: a row 300 wide with the gap of 4 gives each 148.
    if (source && source->id)
        buttons->addWidget(buildPackageButton(card()), 1);
    auto* close = new QuestionInfoButton(category_texts::close, card());
    close->setObjectName(QStringLiteral("questionInfoClose"));
    // The local variable close hides the inherited method, hence the explicit this.
    connect(close, &QAbstractButton::clicked, this, [this] { this->close(); });
    closeButton_ = close;
    buttons->addWidget(close, 1);
    column_->addLayout(buttons);
}

QAbstractButton* QuestionInfoDialogRoute::buildPackageButton(QWidget* parent)
{
    auto* button =
        new QuestionInfoButton(downloaded_ ? category_texts::packageDetails : category_texts::buyPackage, parent);
    button->setObjectName(QStringLiteral("questionInfoPackage"));
    // Set before listening starts, because onPackageState uses this pointer for each state it
    // handles.
    packageButton_ = button;
    connect(button, &QAbstractButton::clicked, this, [this] { openPackage(); });
    try {
        packageController_ = dialog_.locator->get<online_exam::OnlineExamAnswerSheetController>();
        packageController_->listen(
            this, [this](const online_exam::OnlineExamAnswerSheetState& state) { onPackageState(state); });
    } catch (const std::exception& error) {
        // The button stays in the row even so; a click then ends at openPackage's check for the
        // controller.
        qCWarning(lcCatalogue) << "The question's package cannot be looked up here:" << error.what();
    }
    return button;
}

// True in two cases. An exam question needs a source package with an id that is downloaded: exam 9
// with package 3 qualifies once package 3 is on the device. A question with an id but neither exam
// nor source package counts as local and always qualifies. An exam question without a source
// package gets no toggle.
bool QuestionInfoDialogRoute::offersFavorite() const
{
    if (!dialog_.item)
        return false;
    const question_bank::TestItemEntity& item = *dialog_.item;
    const online_exam::QuizPackageInfoModel* source = item.quizPackageInfo.get();
    const bool onlineOnDevice = source && source->id && item.exam && downloaded_;
    const bool localQuestion = item.id && !item.exam && !source;
    return onlineOnDevice || localQuestion;
}

// Builds a new view from the current item and puts it in the old one's place. It runs once during
// construction and again after each written favourite; without an item the dialog shows just
// title, number and buttons.
void QuestionInfoDialogRoute::rebuildQuestion()
{
    if (!dialog_.item)
        return;
    const question_bank::TestItemEntity& item = *dialog_.item;
    question_bank::QuestionViewInputs inputs{.item = item};
    if (dialog_.chosenAnswer)
        inputs.groupValue = optionValue(
            item, static_cast<int>(std::clamp<qint64>(*dialog_.chosenAnswer, 0, question_bank::kOptionCount + 1)),
            true);
    inputs.correctAnswer = correctOptionValue(item, true);
    inputs.answerShown = true;
    // The chosen and the correct option are both worked out with option ids (the true passed
    // above), so the view has to compare by ids too.
    inputs.useOptionIds = true;
    if (offersFavorite())
        inputs.onFavorite = [this] { toggleFavorite(); };
    // Remembered before the new view is made. If its constructor or a service lookup throws,
    // questionView_ is not assigned and the old view remains in place.
    question_bank::QuestionView* replaced = questionView_;
    try {
        questionView_ = new question_bank::QuestionView(
            std::move(inputs), {*dialog_.locator->get<AppPreferences>(), *dialog_.locator->get<ImageCacheService>()},
            card());
    } catch (const std::exception& error) {
        qCWarning(lcCatalogue) << "The question cannot be shown:" << error.what();
        return;
    }
    questionView_->setObjectName(QStringLiteral("questionInfoQuestion"));
    if (replaced) {
        column_->replaceWidget(replaced, questionView_);
        // Deleted later rather than at once, so the old view outlives any of its own handlers
        // still on the call stack.
        replaced->deleteLater();
    } else {
        // Index 2 is the place after title and number. It also puts the view above the buttons
        // when an earlier attempt failed and the button row already exists.
        column_->insertWidget(2, questionView_, 1);
    }
}

// A window of 800 by 600 leaves an area of 752 by 552 inside the insets of 24. With a question
// view the card takes the full 552; without one it takes the height its column needs, at most 552.
// The width is capped at kMaxWidth and the card is centred.
void QuestionInfoDialogRoute::layoutContent()
{
    // The question scrolls inside a card as large as the window allows.
    const QRect area = rect().marginsRemoved(kDialogInsets);
    const int width = std::min(kMaxWidth, area.width());
    const int height = questionView_ ? area.height() : std::min(layoutHeightFor(column_, width), area.height());
    QRect geometry(0, 0, width, height);
    geometry.moveCenter(area.center());
    card()->setGeometry(geometry);
}

void QuestionInfoDialogRoute::toggleFavorite()
{
    // One write at a time: a toggle during a running write is ignored, so two writes cannot finish
    // in the wrong order.
    if (writingFavorite_ || !dialog_.item)
        return;
    const std::optional<qint64> id = bankIdOf(*dialog_.item);
    if (!id)
        return;
    writingFavorite_ = true;
    // A flag that is none counts as not favourite, so none and false are written as true, and true
    // as false.
    startDetached(writeFavorite(this, dialog_.locator->get<question_bank::LocalPackagesHelper>(), *id,
                                !dialog_.item->favorite.value_or(false)));
}

// Static, with a weak pointer to the dialog, so the write goes on when the dialog is closed.
// Either outcome must clear writingFavorite_ on a living dialog, or later toggles would be
// ignored.
GuardedTask<> QuestionInfoDialogRoute::writeFavorite(QPointer<QuestionInfoDialogRoute> self,
                                                     std::shared_ptr<question_bank::LocalPackagesHelper> packages,
                                                     qint64 id, bool favorite)
{
    try {
        auto write = packages->setQuestionFavorite(id, favorite);
        co_await std::move(write);
    } catch (const std::exception& error) {
        // The flag stays as shown.
        qCWarning(lcCatalogue) << "The favourite flag of question" << id << "was not written:" << error.what();
        if (self)
            self->writingFavorite_ = false;
        co_return;
    }
    if (self)
        self->favoriteWritten(favorite);
}

// Runs after the bank has accepted the flag, so the view does not show a value that was not
// stored. The item must be present; toggleFavorite has checked that.
void QuestionInfoDialogRoute::favoriteWritten(bool favorite)
{
    writingFavorite_ = false;
    dialog_.item = copyQuestionWith(*dialog_.item, {.favorite = [favorite] { return std::optional<bool>(favorite); }});
    rebuildQuestion();
}

// All three ids or nothing, since the request needs each of them. Category 5, exam 9 and package 3
// give {5, 9, 3}; the fields share one type, so a changed order would still compile.
std::optional<QuestionInfoDialogRoute::PackageSource> QuestionInfoDialogRoute::packageSource() const
{
    const online_exam::QuizPackageInfoModel* source = sourceOf(dialog_.item);
    if (!source || !source->id || !dialog_.item->exam || !source->catalogueCategoryId())
        return std::nullopt;
    return PackageSource{*source->catalogueCategoryId(), *dialog_.item->exam, *source->id};
}

void QuestionInfoDialogRoute::openPackage()
{
    if (!packageController_)
        return;
    const std::optional<PackageSource> source = packageSource();
    if (!source) {
        // A question the exam's maker added has no catalogue category to ask with.
        qCInfo(lcCatalogue) << "The question's package cannot be asked for without its category, exam and id";
        return;
    }
    // The result is not awaited here; it arrives as states in onPackageState.
    startDetached(packageController_->getExamPackageDetails(source->categoryId, source->examId, source->packageId));
}

void QuestionInfoDialogRoute::onPackageState(const online_exam::OnlineExamAnswerSheetState& state)
{
    // The header knows the button only as QAbstractButton, as its class is local to this source.
    // The cast holds because buildPackageButton is the one place that sets the pointer.
    auto* button = static_cast<QuestionInfoButton*>(packageButton_);
    switch (state.status) {
    case online_exam::OnlineExamAnswerSheetStateStatus::loadingPackageDetails:
        button->setLoading(true);
        break;
    case online_exam::OnlineExamAnswerSheetStateStatus::loadedPackageDetails:
        button->setLoading(false);
        // The dialog closes first, so the details open over the answer sheet and not over the
        // question.
        close();
        showQuestionPackageDetails(dialog_.context, state.packageDetail, *dialog_.clock, *dialog_.locator);
        break;
    case online_exam::OnlineExamAnswerSheetStateStatus::failedPackageDetails:
        button->setLoading(false);
        // The dialog stays open after a failure, so the package can be asked for again. The
        // message goes to the dialog's opener, if it still exists.
        if (const std::optional<DataFailed>& failure = packageController_->packageFailure(); failure && dialog_.context)
            showLoadFailure(dialog_.context, *dialog_.locator->get<AppUtil>(), failure->error());
        break;
    default:
        break;
    }
}

// Neither lookup is required: without the bank, or when one throws, the dialog still opens with
// the flag the exam answer carried or with the package taken as not downloaded. The request is
// taken by value because it must survive the waits.
QCoro::Task<QPointer<QuestionInfoDialogRoute>> showQuestionInfoDialog(question_bank::QuestionInfoDialog dialog)
{
    const QPointer<QWidget> context = dialog.context;
    if (!context)
        co_return QPointer<QuestionInfoDialogRoute>();
    dialog.locator = &RouteScope::locatorOf(context, dialog.locator);
    std::shared_ptr<question_bank::LocalPackagesHelper> packages;
    try {
        packages = dialog.locator->get<question_bank::LocalPackagesHelper>();
    } catch (const std::exception& error) {
        qCWarning(lcCatalogue) << "The question bank cannot be asked here:" << error.what();
    }
    const std::optional<qint64> bankId = dialog.item ? bankIdOf(*dialog.item) : std::nullopt;
    if (packages && bankId) {
        try {
            auto lookup = packages->getStoredQuestion(*bankId);
            const std::optional<question_bank::TestItemEntity> stored = co_await std::move(lookup);
            if (stored) {
                // The local question bank's flag wins over the one the exam answer carried.
                const std::optional<bool> favorite = stored->favorite;
                // A stored question whose flag is none passes that on too, replacing the exam
                // answer's flag.
                dialog.item = copyQuestionWith(*dialog.item, {.favorite = [favorite] { return favorite; }});
            }
        } catch (const std::exception& error) {
            qCWarning(lcCatalogue) << "The question's local copy could not be read:" << error.what();
        }
    }
    bool downloaded = false;
    // Fetched after the item may have been replaced above, since the pointer is borrowed from it.
    const online_exam::QuizPackageInfoModel* source = sourceOf(dialog.item);
    if (packages && source && source->id) {
        try {
            auto asked = packages->isPackageDownloaded(*source->id);
            downloaded = co_await std::move(asked);
        } catch (const std::exception& error) {
            qCWarning(lcCatalogue) << "Could not ask whether the question's package is downloaded:" << error.what();
        }
    }
    // Checked again because the opener may have been destroyed during either wait; no dialog is
    // created then.
    if (!context)
        co_return QPointer<QuestionInfoDialogRoute>();
    auto* route = new QuestionInfoDialogRoute(std::move(dialog), downloaded);
    OverlayHost::of(context).push(route);
    // A weak pointer, as the dialog can be closed and destroyed while the caller still holds the
    // result.
    co_return QPointer<QuestionInfoDialogRoute>(route);
}

void startQuestionInfoDialog(question_bank::QuestionInfoDialog dialog)
{
    startDetached(showQuestionInfoDialog(std::move(dialog)));
}

} // namespace zendor::catalogue

#include "moc_question_info_dialog.cpp"

/*
 * Builds the search dialog of the review player and decides what a typed text leads to. Opening it
 * assembles a title row, a text field and two buttons on the card of a dialog route, then pushes
 * the route onto the overlay found from the given context. The handlers run long after that call
 * has returned, so they hold guarded pointers to the widgets and their own copies of the
 * callbacks.
 */
#include "features/question_bank/review/presentation/question_search_dialog.h"

#include "core/utils/digits.h"
#include "core/widget/app_text_field.h"
#include "core/widget/dialog_route.h"
#include "core/widget/icon_button.h"
#include "core/widget/overlay_host.h"
#include "core/widget/primary_button.h"
#include "core/widget/rounded_panel.h"
#include "core/widget/text_label.h"
#include "core/widget/theme/app_spacing.h"
#include "features/question_bank/review/presentation/review_texts.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zendor::question_bank {

// The length is taken after trimming and counts UTF-16 units: " a " has length 1 and is too short,
// while "ab" is searched.
SearchDecision searchDecision(const QString& typed)
{
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty())
        return SearchDecision::ignore;
    return trimmed.size() < 2 ? SearchDecision::tooShort : SearchDecision::search;
}

// The callbacks for clearing, searching and too short a text must all be set, since calling an
// empty std::function throws.
DialogRoute* QuestionSearchDialog::open(QWidget* context, QuestionSearchActions actions)
{
    if (!context)
        return nullptr;
    auto* route = new DialogRoute({});
    route->setObjectName(QStringLiteral("questionSearchDialog"));
    QWidget* card = route->card();
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(Spacing::px16, Spacing::px12, Spacing::px16, Spacing::px16);
    column->setSpacing(Spacing::px12);

    auto* titleRow = new QHBoxLayout;
    auto* close = new QPushButton(QString(QChar(0x2715)), card);
    close->setFlat(true);
    close->setObjectName(QStringLiteral("searchClose"));
    close->setAccessibleName(review_texts::close);
    // Becomes null once the route is destroyed, so a handler that runs late skips the close
    // instead of using a dead pointer.
    QPointer<DialogRoute> shown(route);
    QObject::connect(close, &QPushButton::clicked, route, [shown] {
        if (shown)
            shown->close();
    });
    titleRow->addWidget(close);
    auto* title = new TextLabel(
        review_texts::searchTitle, [](const AppTextStyles& s) { return boldTextStyle(s.px16); }, card);
    title->setAlignment(Qt::AlignCenter);
    titleRow->addWidget(title, 1);
    // Leaves as much room after the title as the close button takes before it; without this the
    // centred title would sit off the middle of the card.
    titleRow->addSpacing(close->sizeHint().width());
    column->addLayout(titleRow);

    auto* field =
        new AppTextField({.label = review_texts::searchLabel, .minLines = 1, .maxLines = 10, .autofocus = true}, card);
    field->setObjectName(QStringLiteral("searchField"));
    column->addWidget(field);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(Spacing::px8);
    auto* clear = new PrimaryButton({.title = review_texts::clearSearch,
                                     .onPressed =
                                         [shown, actions] {
                                             if (shown)
                                                 shown->close();
                                             // Runs even if the route is already gone, because the
                                             // copied actions do not depend on it.
                                             actions.onClear();
                                         }},
                                    card);
    clear->setAccessibleName(review_texts::clearSearch);
    QPointer<AppTextField> typed(field);
    auto* search = new PrimaryButton({.title = review_texts::search,
                                      .onPressed =
                                          [shown, typed, actions] {
                                              // The text has to be read before the close, which
                                              // can take the field with it. If the field is
                                              // already gone, the empty text is ignored below.
                                              const QString text = typed ? typed->text() : QString();
                                              if (shown)
                                                  shown->close();
                                              switch (searchDecision(text)) {
                                              // Blank input closes the dialog and calls nothing,
                                              // so it does not clear an earlier search; that is
                                              // left to the other button.
                                              case SearchDecision::ignore:
                                                  break;
                                              case SearchDecision::tooShort:
                                                  actions.onTooShort();
                                                  break;
                                              case SearchDecision::search:
                                                  // The decision trimmed only a copy, so spaces at the
                                                  // ends are still in the text here: " ۱۲ " goes out
                                                  // as " 12 ".
                                                  actions.onSearch(toLatinDigits(text));
                                                  break;
                                              }
                                          }},
                                     card);
    search->setAccessibleName(review_texts::search);
    buttons->addWidget(clear, 1);
    buttons->addWidget(search, 1);
    column->addLayout(buttons);

    // Pushed last, when the card is complete. The context serves only to find the overlay.
    OverlayHost::of(context).push(route);
    return route;
}

} // namespace zendor::question_bank

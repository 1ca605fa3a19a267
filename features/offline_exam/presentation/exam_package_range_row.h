#pragma once

#include "core/utils/debouncer.h"
#include "features/offline_exam/domain/exam_field_normalisation.h"
#include "features/offline_exam/presentation/exam_settings.h"

#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QWidget;

namespace zendor {
class AppTextField;
class TextLabel;
} // namespace zendor

namespace zendor::offline_exam {

// What the builder gives a package row. `settings` reads the builder's own map for the
// package each time, so the row always sees what is stored now.
struct ExamPackageRowInputs {
    bool ticked = false;
    std::optional<QString> title;
    std::optional<qint64> count;
    std::function<const ExamSettings*()> settings;
};

struct ExamPackageRowCallbacks {
    std::function<void(bool)> tickedChanged;
    std::function<void(const std::optional<QString>&)> fromChanged;
    std::function<void(const std::optional<QString>&)> toChanged;
    std::function<void(const std::optional<QString>&)> totalChanged;
};

// One package of a course not taken whole: a range of its questions in stored order,
// or a number of them drawn at random.
class ExamPackageRangeRow : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds fieldDelay{1000};

    ExamPackageRangeRow(ExamPackageRowInputs inputs, ExamPackageRowCallbacks callbacks,
                        WidgetClock& clock = WidgetClock::system(), QWidget* parent = nullptr);

    void setInputs(ExamPackageRowInputs inputs);
    void settlePending();

    QCheckBox* checkBox() const { return check_; }
    QCheckBox* modeSwitch() const { return switch_; }
    AppTextField* field(TextFieldType type) const;
    bool isRandom() const { return random_; }

private:
    struct Field {
        AppTextField* editor = nullptr;
        std::unique_ptr<Debouncer> debounce;
    };

    Field& entryOf(TextFieldType type);
    void applyInputs();
    void showMode();
    void setRandom(bool random);
    void normalise(TextFieldType type);
    void call(TextFieldType type, const std::optional<QString>& value) const;
    PackageRangeFields fieldTexts() const;
    void writeFields(const PackageRangeFields& fields);
    QString countText(const QString& otherwise) const;

    ExamPackageRowInputs inputs_;
    ExamPackageRowCallbacks callbacks_;
    QCheckBox* check_ = nullptr;
    QWidget* modeLine_ = nullptr;
    TextLabel* modeLabel_ = nullptr;
    QCheckBox* switch_ = nullptr;
    QWidget* rangeLine_ = nullptr;
    Field from_;
    Field to_;
    Field total_;
    bool random_ = false;
    bool writing_ = false;
};

} // namespace zendor::offline_exam

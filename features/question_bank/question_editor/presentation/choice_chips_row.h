#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QPushButton;

namespace zendor::question_bank {

// Four chips "الف" to "د"; chip i stands for option i + 1. A chosen chip cannot be cleared.
class ChoiceChipsRow : public QWidget {
    Q_OBJECT
public:
    ChoiceChipsRow(std::function<void(qint64)> onSelected, QWidget* parent = nullptr);

    void setSelected(std::optional<qint64> selected);
    std::optional<qint64> selected() const { return selected_; }
    QPushButton* chip(int index) const { return chips_.at(std::size_t(index)); }

private:
    std::array<QPushButton*, 4> chips_{};
    std::optional<qint64> selected_;
};

} // namespace zendor::question_bank

#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <optional>
#include <vector>

namespace zendor::settings {

// One drop-down's entries: the label shown, the value stored, in display order.
template <class Value>
struct SettingsChoices {
    struct Entry {
        QString label;
        Value value;
    };
    std::vector<Entry> entries;

    std::optional<Value> valueOf(const QString& label) const
    {
        const auto found = std::ranges::find(entries, label, &Entry::label);
        return found == entries.end() ? std::nullopt : std::optional<Value>(found->value);
    }
    std::optional<QString> labelOf(const Value& value) const
    {
        const auto found = std::ranges::find(entries, value, &Entry::value);
        return found == entries.end() ? std::nullopt : std::optional<QString>(found->label);
    }
    QStringList labels() const
    {
        QStringList all;
        for (const Entry& entry : entries)
            all.append(entry.label);
        return all;
    }
};

// Font families by their Persian names.
const SettingsChoices<QString>& fontFaceChoices();
// Sizes in logical pixels.
const SettingsChoices<double>& fontSizeChoices();
// Whole zoom factors of question pictures.
const SettingsChoices<qint64>& imageSizeChoices();

} // namespace zendor::settings

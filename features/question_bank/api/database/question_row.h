/*
 * Holds a question as the database stores it, with each field optional so that a null column stays
 * distinct from an empty text or a zero. The table beside the struct ties each field to its column
 * name, SQL type and constraint. The JSON conversions walk that list, so a field missing from it
 * would be lost on the way.
 */
#pragma once

#include "features/question_bank/api/database/table_column.h"

#include "core/base/json.h"
#include "core/base/model/record.h"

namespace zendor::question_bank {

// One row of test_item: a question. The six content columns hold QuestionContent JSON text.
struct TestItemData {
    std::optional<qint64> id{};
    // Names the owning test_package row; replacing a package's questions needs it set, and the
    // same in each row.
    std::optional<qint64> quizPackage{};
    std::optional<QString> questionText{};
    std::optional<QString> questionImage{};
    std::optional<QString> questionVideo{};
    std::optional<QString> questionAudio{};
    std::optional<qint64> correctAnswer{};
    std::optional<QString> answerText{};
    std::optional<QString> answerImage{};
    std::optional<QString> answerVideo{};
    std::optional<QString> answerAudio{};
    std::optional<double> questionPrice{};
    std::optional<QString> questionRank{};
    std::optional<QString> questionAttachment{};
    // Options stay JSON text here and become QuestionContent only in the entity, so a row can hold
    // text that the conversion cannot read.
    std::optional<QString> option1{};
    std::optional<QString> option2{};
    std::optional<QString> option3{};
    std::optional<QString> option4{};
    std::optional<QString> answerAttachment{};
    // Stored as 0 or 1, while an empty value stays apart from false.
    std::optional<bool> favorite{};

    // Strict: a key holding a value of another kind throws json::KindError; a missing key is null.
    static TestItemData fromJson(const Json& object);
    Json toJson() const;

    // Names all twenty fields in declaration order, as the column list below does; a new field
    // belongs in both.
    ZENDOR_RECORD(TestItemData, id, quizPackage, questionText, questionImage, questionVideo, questionAudio,
                  correctAnswer, answerText, answerImage, answerVideo, answerAudio, questionPrice, questionRank,
                  questionAttachment, option1, option2, option3, option4, answerAttachment, favorite)
};

struct TestItemTable {
    using Row = TestItemData;
    static constexpr std::string_view name = "test_item";
    // The SQL names serve as JSON keys, not the C++ ones: option1 travels as option_1 and
    // quizPackage as quiz_package.
    static constexpr std::tuple columns{
        TableColumn<Row, qint64>{"id", "INTEGER", "PRIMARY KEY", &Row::id},
        TableColumn<Row, qint64>{"quiz_package", "INTEGER", "REFERENCES test_package(id)", &Row::quizPackage},
        TableColumn<Row, QString>{"question_text", "TEXT", "", &Row::questionText},
        TableColumn<Row, QString>{"question_image", "TEXT", "", &Row::questionImage},
        TableColumn<Row, QString>{"question_video", "TEXT", "", &Row::questionVideo},
        TableColumn<Row, QString>{"question_audio", "TEXT", "", &Row::questionAudio},
        TableColumn<Row, qint64>{"correct_answer", "INTEGER", "", &Row::correctAnswer},
        TableColumn<Row, QString>{"answer_text", "TEXT", "", &Row::answerText},
        TableColumn<Row, QString>{"answer_image", "TEXT", "", &Row::answerImage},
        TableColumn<Row, QString>{"answer_video", "TEXT", "", &Row::answerVideo},
        TableColumn<Row, QString>{"answer_audio", "TEXT", "", &Row::answerAudio},
        TableColumn<Row, double>{"question_price", "REAL", "", &Row::questionPrice},
        TableColumn<Row, QString>{"question_rank", "TEXT", "", &Row::questionRank},
        TableColumn<Row, QString>{"question_attachment", "TEXT", "", &Row::questionAttachment},
        TableColumn<Row, QString>{"option_1", "TEXT", "", &Row::option1},
        TableColumn<Row, QString>{"option_2", "TEXT", "", &Row::option2},
        TableColumn<Row, QString>{"option_3", "TEXT", "", &Row::option3},
        TableColumn<Row, QString>{"option_4", "TEXT", "", &Row::option4},
        TableColumn<Row, QString>{"answer_attachment", "TEXT", "", &Row::answerAttachment},
        TableColumn<Row, bool>{"favorite", "INTEGER", "", &Row::favorite},
    };
};

} // namespace zendor::question_bank

/*
 * Runs the exam builder: it keeps what is ticked and set, checks the form and builds the exam from
 * the stored questions. Ticks, the duration kind and the weight switch live in the emitted state,
 * while the settings per course and package are plain members whose changes emit nothing.
 * initQuestionCounts has to run first, because titles, package lookups and the start checks rely
 * on the selections and counts it stores. startOfflineExam then checks and builds, adding ticked
 * courses before ticked packages and placing every question both in a lesson and in the exam's
 * flat list.
 */
#include "features/offline_exam/presentation/create_offline_exam_controller.h"

#include "core/utils/digits.h"
#include "features/offline_exam/domain/exam_field_normalisation.h"
#include "features/offline_exam/offline_exam_log.h"
#include "features/offline_exam/presentation/offline_exam_texts.h"

namespace zendor::offline_exam {
namespace {

using model::change;
using IdList = std::optional<model::ImmutableList<qint64>>;

namespace message {
// The texts down to noQuestions are complete refusals; the last two are the kinds from which
// named() makes the words for one choice.
const QString noName = QStringLiteral("نام آزمون دهنده را وارد نمایید");
const QString noDuration = QStringLiteral("مدت زمان را وارد نمایید");
const QString noNegativePoint = QStringLiteral("نمره منفی نمی تواند خالی باشد");
const QString nothingChosen = QStringLiteral("لطفا یک درس یا بسته انتخاب کنید");
const QString noWeight = QStringLiteral("لطفا ضریب درس را انتخاب نمایید");
const QString noQuestions = QStringLiteral("درس ها و بسته های انتخاب شده سوالی ندارند");
const QString course = QStringLiteral("درس");
const QString package = QStringLiteral("بسته");

// "درس «ریاضی»", or the kind alone for a choice without a title.
QString named(const QString& kind, const question_bank::OptionalTitle& title)
{
    return title ? kind + QStringLiteral(" «") + *title + QStringLiteral("»") : kind;
}
QString countUnknown(const QString& choice)
{
    return QStringLiteral("تعداد سوالات ") + choice + QStringLiteral(" هنوز مشخص نیست، لطفا کمی بعد دوباره تلاش کنید");
}
QString withoutQuestions(const QString& choice)
{
    return choice + QStringLiteral(" سوالی ندارد، لطفا آن را از انتخاب خارج کنید");
}
} // namespace message

std::vector<qint64> copyOf(const IdList& list)
{
    // An absent list and an empty one both give an empty vector, so callers can loop over it
    // without a test.
    return list ? list->toVector() : std::vector<qint64>{};
}

// Ticking appends, so ids keep the order they were ticked in, which is also the order the exam is
// built in. An id already held is not looked for, so it should be ticked only once between two
// untickings.
std::vector<qint64> toggled(const IdList& list, qint64 id, bool ticked)
{
    std::vector<qint64> ids = copyOf(list);
    if (ticked) {
        ids.push_back(id);
    } else if (const auto found = std::find(ids.begin(), ids.end(), id); found != ids.end()) {
        ids.erase(found);
    }
    return ids;
}

bool isEmpty(const IdList& list)
{
    return !list || list->empty();
}

// Positions from..to (1-based, both included) of the rows, kept inside the rows.
std::vector<question_bank::TestItemData> rangeOf(const std::vector<question_bank::TestItemData>& rows, qint64 from,
                                                 qint64 to)
{
    const qint64 first = std::max<qint64>(from, 1);
    const qint64 last = std::min<qint64>(to, qint64(rows.size()));
    // True when from lies past the last row or to is 0, as it is for a missing setting; the
    // iterators below would then run backwards.
    if (first > last)
        return {};
    // Of 10 rows, 3 to 5 takes indexes 2 to 4: the start moves down by one and the end iterator is
    // exclusive.
    return {rows.begin() + (first - 1), rows.begin() + last};
}

} // namespace

// The data source is held by reference, so it must outlive the controller.
CreateOfflineExamController::CreateOfflineExamController(question_bank::LocalDataSource& localDataSource)
    : Controller(CreateOfflineExamState{}), questions_(localDataSource)
{
}

GuardedTask<void> CreateOfflineExamController::initQuestionCounts(std::optional<CourseSelections> selections)
{
    if (!selections)
        co_return;
    // Stored before the first co_await, so titles can be looked up while the counts are still
    // being read.
    selections_ = selections;
    // Walks the parameter, which lives in the coroutine's own frame across each co_await, and not
    // the member, which another call could replace meanwhile.
    for (const auto& [courseId, selection] : *selections) {
        if (!courseId)
            continue;
        const std::vector<question_bank::TestItemData> courseRows = co_await questions_.courseQuestions(*courseId);
        // The settings start afresh, so a repeated call drops former choices for the course. Until
        // the count is in place, choiceWithoutQuestions reports it as not known yet.
        courseSettings_.entry(*courseId) = ExamSettings();
        courseSettings_.entry(*courseId)[exam_setting::count] = QString::number(courseRows.size());
        for (const auto& [packageId, title] : selection.packages) {
            if (!packageId)
                continue;
            const std::vector<question_bank::TestItemData> packageRows =
                co_await questions_.packageQuestions(*packageId);
            packageSettings_.entry(*packageId) = ExamSettings();
            packageSettings_.entry(*packageId)[exam_setting::count] = QString::number(packageRows.size());
        }
    }
}

void CreateOfflineExamController::setExamDuration(const QString& kind)
{
    // firstFailedCheck asks for a duration only when the kind kept here equals
    // exam_duration::timed.
    emitState(state().withChanges(change(&CreateOfflineExamState::status, CreateOfflineExamStateStatus::examDuration),
                                  change(&CreateOfflineExamState::examDuration, std::optional(kind))));
}

// Flips the switch only. Weights already entered stay until removeAllWeights is called, and
// building uses whatever weights are stored without looking at this switch.
void CreateOfflineExamController::setCourseWeightEnabled(bool enabled)
{
    emitState(state().withChanges(change(&CreateOfflineExamState::status, CreateOfflineExamStateStatus::courseWeight),
                                  change(&CreateOfflineExamState::courseWeight, std::optional(enabled))));
}

// Ticking a course also unticks the packages listed under it and reduces their settings to the
// count. Unticking it brings none of them back.
void CreateOfflineExamController::selectExamCourse(bool ticked, question_bank::OptionalId courseId)
{
    if (!courseId)
        return;
    const IdList courses = IdList(toggled(state().selectedCoursesIds, *courseId, ticked));
    IdList packages = state().selectedPackagesIds;
    if (ticked && selections_) {
        if (const CourseSelection* selection = selections_->find(courseId)) {
            std::vector<qint64> kept = copyOf(packages);
            for (const auto& [packageId, title] : selection->packages) {
                if (!packageId)
                    continue;
                clearPackageSettings(*packageId);
                std::erase(kept, *packageId);
            }
            // A package list that was absent stays absent instead of turning into an empty one.
            if (packages)
                packages = IdList(std::move(kept));
        }
    }
    // Both lists go out in one emission, so no listener sees the course ticked next to its old
    // packages.
    emitState(state().withChanges(change(&CreateOfflineExamState::status, CreateOfflineExamStateStatus::courseSelected),
                                  change(&CreateOfflineExamState::selectedCoursesIds, courses),
                                  change(&CreateOfflineExamState::selectedPackagesIds, packages)));
}

// Unlike ticking a course, this leaves all settings alone and does not ask whether the package's
// course is ticked.
void CreateOfflineExamController::selectExamPackage(bool ticked, question_bank::OptionalId packageId)
{
    if (!packageId)
        return;
    emitState(
        state().withChanges(change(&CreateOfflineExamState::status, CreateOfflineExamStateStatus::packageSelected),
                            change(&CreateOfflineExamState::selectedPackagesIds,
                                   IdList(toggled(state().selectedPackagesIds, *packageId, ticked)))));
}

void CreateOfflineExamController::setCourseSetting(qint64 courseId, const std::optional<QString>& value,
                                                   const QString& key)
{
    // Removing the key matters for weights: hasCourseWithoutWeight tests only whether the key is
    // there, so a cleared weight must not leave one behind.
    if (!value || value->isEmpty())
        courseSettings_.removeKey(courseId, key);
    else
        courseSettings_.entry(courseId)[key] = value;
}

void CreateOfflineExamController::setPackageSetting(qint64 packageId, const std::optional<QString>& value,
                                                    const QString& key)
{
    // Here only an empty text removes the key; none is stored as a key without a value.
    // settingNumber reads both as missing, so a from without a value leads addPackageQuestions to
    // a random draw.
    if (value && value->isEmpty())
        packageSettings_.removeKey(packageId, key);
    else
        packageSettings_.entry(packageId)[key] = value;
}

void CreateOfflineExamController::clearCourseSettings(qint64 courseId)
{
    // The count has to survive, because ticking does not read it again; without it
    // choiceWithoutQuestions would refuse the course as having an unknown count.
    courseSettings_.keepOnlyCount(courseId);
}

void CreateOfflineExamController::clearPackageSettings(qint64 packageId)
{
    packageSettings_.keepOnlyCount(packageId);
}

void CreateOfflineExamController::removeAllWeights()
{
    // A course without this key is built with weight 1.
    courseSettings_.removeKeyEverywhere(exam_setting::weight);
}

bool CreateOfflineExamController::hasCourseWithoutWeight() const
{
    if (!selections_)
        return false;
    // Asks all received courses and not only the ticked ones; a ticked package also takes its
    // weight from its course, which need not be ticked itself. An entry without an id counts as
    // lacking a weight.
    return std::any_of(selections_->begin(), selections_->end(), [this](const auto& entry) {
        const ExamSettings* settings = entry.first ? courseSettings_.find(*entry.first) : nullptr;
        return !settings || !settings->contains(exam_setting::weight);
    });
}

// None stands for missing settings, a missing key, a key without a value and a text that is no
// number, so callers cover all four with one fallback.
std::optional<qint64> CreateOfflineExamController::settingNumber(const ExamSettings* settings, const QString& key)
{
    if (!settings)
        return std::nullopt;
    const auto found = settings->find(key);
    if (found == settings->end() || !found->second)
        return std::nullopt;
    return readWholeNumber(*found->second);
}

// The first check that fails decides the message, going from the form's fields to the ticked
// choices. None means the build may start.
std::optional<QString> CreateOfflineExamController::firstFailedCheck(const OfflineExamForm& form) const
{
    if (form.testerName.trimmed().isEmpty())
        return message::noName;
    // An empty optional never equals a plain value, so an unset kind asks for no duration. The
    // weight switch below is compared in the same way, and unset counts as off.
    if (state().examDuration == exam_duration::timed && form.duration.trimmed().isEmpty())
        return message::noDuration;
    if (form.negativePoint.trimmed().isEmpty())
        return message::noNegativePoint;
    if (isEmpty(state().selectedPackagesIds) && isEmpty(state().selectedCoursesIds))
        return message::nothingChosen;
    if (state().courseWeight == true && hasCourseWithoutWeight())
        return message::noWeight;
    return choiceWithoutQuestions();
}

// A ticked course or package must have questions, and their number must be known: a lesson
// drawn from nothing would show in the result with nothing asked.
std::optional<QString> CreateOfflineExamController::choiceWithoutQuestions() const
{
    const auto check = [](std::optional<qint64> count, const QString& choice) -> std::optional<QString> {
        // Unknown is kept apart from zero, since the user can do something different about each:
        // wait and try again, or untick the choice.
        if (!count)
            return message::countUnknown(choice);
        if (*count <= 0)
            return message::withoutQuestions(choice);
        return std::nullopt;
    };
    for (const qint64 courseId : copyOf(state().selectedCoursesIds)) {
        const auto count = settingNumber(courseSettings_.find(courseId), exam_setting::count);
        if (auto refused = check(count, message::named(message::course, courseTitle(courseId))))
            return refused;
    }
    for (const qint64 packageId : copyOf(state().selectedPackagesIds)) {
        const auto count = settingNumber(packageSettings_.find(packageId), exam_setting::count);
        if (auto refused = check(count, message::named(message::package, packageTitle(packageId))))
            return refused;
    }
    return std::nullopt;
}

GuardedTask<OfflineExamStart> CreateOfflineExamController::startOfflineExam(OfflineExamForm form)
{
    OfflineExamStart start;
    // A start while another is building returns at once, with neither an exam nor a message. No
    // co_await lies between this test and raising the flag, so two calls on one thread cannot both
    // get through.
    if (building_)
        co_return start;
    start.message = firstFailedCheck(form);
    if (start.message)
        co_return start;
    building_ = true;
    try {
        // A duration that cannot be read is passed on as none, and scoreOfflineExam takes an exam
        // without a defined duration as untimed.
        auto build = buildOfflineExam(readWholeNumber(form.duration), form.majorLabel,
                                      readWholeNumber(form.negativePoint).value_or(0), form.testerName);
        OfflineExamResultPtr exam = co_await std::move(build);
        // The earlier checks used counts from initQuestionCounts, but the build reads the rows
        // again and a range may lie outside them, so the exam can still come out empty.
        if (exam->totalQuestionsCount.value_or(0) == 0)
            start.message = message::noQuestions;
        else
            start.exam = std::move(exam);
    } catch (const std::exception& error) {
        qCWarning(lcOfflineExam) << "Building the offline exam failed:" << error.what();
        start.message = kOfflineExamBuildFailed;
    }
    // Reached after a success and after a caught error alike, so a failed build can be tried
    // again.
    building_ = false;
    co_return start;
}

GuardedTask<OfflineExamResultPtr> CreateOfflineExamController::buildOfflineExam(std::optional<qint64> duration,
                                                                                std::optional<QString> majorLabel,
                                                                                qint64 negativePoint,
                                                                                QString testerName)
{
    auto exam = std::make_shared<OfflineExamResultModel>();
    exam->testTakerName = testerName;
    exam->definedDuration = duration;
    exam->negativePoint = negativePoint;
    // Both lists are created empty up front, because the add methods write through these optionals
    // without testing them.
    exam->courses = std::vector<std::shared_ptr<OfflineExamLessonModel>>();
    exam->testItems = OfflineExamItems();
    // The loop runs over its own copy of the ids, so ticks that change during a co_await do not
    // disturb it.
    for (const qint64 courseId : copyOf(state().selectedCoursesIds))
        co_await addCourseQuestions(courseId, exam);
    // Packages follow the courses, so one whose course already has a lesson joins it instead of
    // opening a second.
    for (const qint64 packageId : copyOf(state().selectedPackagesIds))
        co_await addPackageQuestions(packageId, exam);
    exam->totalQuestionsCount = qint64(exam->testItems->size());
    exam->eduLevelMajor = majorLabel;
    // Taken after all reads have finished, not when the build began.
    exam->startTime = ExamStartTime::now();
    co_return exam;
}

question_bank::OptionalTitle CreateOfflineExamController::courseTitle(qint64 courseId) const
{
    const CourseSelection* selection = selections_ ? selections_->find(question_bank::OptionalId(courseId)) : nullptr;
    // Without selections, or for a course not among them, the title is empty; lessons then get an
    // empty name.
    return selection ? selection->course : question_bank::OptionalTitle();
}

question_bank::OptionalTitle CreateOfflineExamController::packageTitle(qint64 packageId) const
{
    if (!selections_)
        return std::nullopt;
    // The id alone does not tell the course, so the courses are searched in their order and the
    // first that lists the package gives the title.
    for (const auto& entry : *selections_) {
        if (const question_bank::OptionalTitle* title =
                entry.second.packages.find(question_bank::OptionalId(packageId)))
            return *title;
    }
    return std::nullopt;
}

GuardedTask<OfflineExamItems> CreateOfflineExamController::wrapQuestions(std::vector<question_bank::TestItemData> rows,
                                                                         question_bank::OptionalTitle courseName)
{
    // Passes a copy of the rows, since the originals are still needed below, where they are moved
    // into the items.
    const std::map<qint64, question_bank::OptionalTitle> titles = co_await questions_.packageTitles(rows);
    OfflineExamItems items;
    items.reserve(rows.size());
    for (question_bank::TestItemData& row : rows) {
        auto item = std::make_shared<OfflineExamItemModel>();
        if (row.quizPackage) {
            if (const auto title = titles.find(*row.quizPackage); title != titles.end())
                item->testPackageName = title->second;
        }
        item->courseName = courseName;
        // Moved only now, because the package id is read from the row above.
        item->item = std::move(row);
        items.push_back(std::move(item));
    }
    co_return items;
}

GuardedTask<void> CreateOfflineExamController::addCourseQuestions(qint64 courseId, OfflineExamResultPtr exam)
{
    // The settings are read out into numbers before the co_await and the pointer is not used after
    // it, as they may change while the read is pending.
    const ExamSettings* settings = courseSettings_.find(courseId);
    const qint64 drawn = settingNumber(settings, exam_setting::random).value_or(0);
    // The fallback of 1 matches the one scoreCourse uses for a lesson without a weight.
    const qint64 weight = settingNumber(settings, exam_setting::weight).value_or(1);
    std::vector<question_bank::TestItemData> rows = co_await questions_.courseQuestions(courseId);
    rows = pickRandomQuestions(std::move(rows), drawn, random_);
    OfflineExamItems items = co_await wrapQuestions(std::move(rows), courseTitle(courseId));

    auto lesson = std::make_shared<OfflineExamLessonModel>();
    lesson->courseId = courseId;
    lesson->name = courseTitle(courseId).value_or(QString());
    lesson->questionsCount = qint64(items.size());
    lesson->weight = weight;
    // Copies the list of shared pointers and not the items, so the lesson and the exam's flat list
    // refer to the same objects.
    lesson->testItems = items;
    exam->courses->push_back(std::move(lesson));
    exam->testItems->insert(exam->testItems->end(), items.begin(), items.end());
}

GuardedTask<void> CreateOfflineExamController::addPackageQuestions(qint64 packageId, OfflineExamResultPtr exam)
{
    std::vector<question_bank::TestItemData> rows = co_await questions_.packageQuestions(packageId);
    // Looked up after the first read and finished with before the next co_await, so the pointer is
    // not held across a suspension.
    const ExamSettings* settings = packageSettings_.find(packageId);
    const qint64 from = settingNumber(settings, exam_setting::from).value_or(0);
    // A from other than 0 selects a range: 11 to 20 of 30 rows gives ten questions. A missing or
    // valueless from reads as 0 and leads to a random draw with the total as its size.
    if (from != 0)
        rows = rangeOf(rows, from, settingNumber(settings, exam_setting::to).value_or(0));
    else
        rows = pickRandomQuestions(std::move(rows), settingNumber(settings, exam_setting::total).value_or(0), random_);

    // Stays -1 when no received course lists the package. Such packages share one lesson with an
    // empty name and, with no settings stored under -1, weight 1.
    qint64 courseId = -1;
    if (selections_) {
        const auto course = std::find_if(selections_->begin(), selections_->end(), [packageId](const auto& entry) {
            // Entries without an id are passed over here, which is what allows the id to be
            // dereferenced below.
            return entry.first && entry.second.packages.contains(question_bank::OptionalId(packageId));
        });
        if (course != selections_->end())
            courseId = *course->first;
    }
    // The weight comes from the course's settings, not the package's, and is used only if a new
    // lesson is opened.
    const qint64 weight = settingNumber(courseSettings_.find(courseId), exam_setting::weight).value_or(1);
    OfflineExamItems items = co_await wrapQuestions(std::move(rows), courseTitle(courseId));

    const auto existing = std::find_if(exam->courses->begin(), exam->courses->end(),
                                       [courseId](const auto& lesson) { return lesson->courseId == courseId; });
    // The lesson keeps its name and weight and only grows: 20 questions and a package of 10 make
    // 30. The count must follow the items, as scoreCourse divides by it.
    if (existing != exam->courses->end()) {
        (*existing)->testItems->insert((*existing)->testItems->end(), items.begin(), items.end());
        (*existing)->questionsCount = (*existing)->questionsCount.value_or(0) + qint64(items.size());
    } else {
        auto lesson = std::make_shared<OfflineExamLessonModel>();
        lesson->courseId = courseId;
        lesson->name = courseTitle(courseId).value_or(QString());
        lesson->questionsCount = qint64(items.size());
        lesson->weight = weight;
        lesson->testItems = items;
        exam->courses->push_back(std::move(lesson));
    }
    // Runs for a joined and a new lesson alike, since buildOfflineExam takes the size of this list
    // as the exam's total.
    exam->testItems->insert(exam->testItems->end(), items.begin(), items.end());
}

} // namespace zendor::offline_exam

#include "moc_create_offline_exam_controller.cpp"

/*
 * Checks the generic importer that copies JSON members into the fields a record class lists in its
 * recordType. A value is matched to a field by name, converted to the field's kind, and reported
 * in the log when its type does not fit. Nested records and vectors are filled the same way, and
 * each record remembers the path it was read from. The memory of reported type mismatches lasts
 * for the whole run, so the sample record is a template whose tag gives each counting test a class
 * name of its own.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/support/LogRecorder.hpp"
#include "platform/vo/RecordType.hpp"
#include "platform/vo/ValueObject.hpp"

namespace rez {
namespace {

using nlohmann::json;
using test::LogRecorder;

// ERROR messages start with this prefix and WARN messages with the one below. Messages are
// compared in full, so the leading blank and the two trailing ones count.
constexpr std::string_view BUG = " (duzavuzed) (bug) (duzavuzed)  ";
constexpr std::string_view SILENT = " (SILENT) (duzavuzed) (bug) (duzavuzed)  ";

// A small set of named constants that lets a field refer to one of them by pointer. The importer
// finds a constant by its text and stores its address, so tests compare addresses.
class Pack final : public E_Enum {
public:
    // This name appears in the messages about values that match no constant.
    static constexpr std::string_view CLASS_NAME = "Pack";
    // Only declared here, because the class is still incomplete inside its own body; the
    // definitions follow below it.
    static const Pack s5;
    static const Pack energy_pack_3;
    static const std::array<const Pack*, 2> CONSTANTS;

private:
    using E_Enum::E_Enum;
};
// The text is what incoming values are compared with. Being inline, each constant is a single
// object with one address across the program, which comparing by pointer depends on.
inline constexpr Pack Pack::s5{"s5"};
inline constexpr Pack Pack::energy_pack_3{"energy_pack_3"};
// Lookup can only find what is listed here, so a new constant has to be added to this array and
// its size raised.
inline constexpr std::array<const Pack*, 2> Pack::CONSTANTS{&s5, &energy_pack_3};

// The nested record used inside Sample, with one text and one number so that tests can see which
// import wrote which field.
struct Inner : ValueObject {
    std::string label;
    int count = 0;

    // The description is a local static, built on the first call and shared by all instances, so
    // the returned reference stays valid.
    const RecordType& recordType() const override {
        static const RecordType TYPE{"Inner", {RecordField::of("label", &Inner::label), RecordField::of("count", &Inner::count)}};
        return TYPE;
    }
};

// Mismatches are reported once per field and record class in a run, so each test that counts them has a class of
// its own: `Tag` names it.
template <class Tag>
struct Sample : ValueObject {
    bool flag = false;
    int number = 0;
    double real = 0;
    std::string text;
    // A json value made without an initialiser is null, and a field holding null refuses every
    // later import, so both json fields start as an empty container.
    json list = json::array();
    json object = json::object();
    // Null here means that no constant has been chosen yet. Unlike the shared record below, this
    // field can be filled while it is null.
    const Pack* pack = nullptr;
    Inner inner;
    // The importer does not create this record: while the pointer is null, an incoming object is
    // refused with an error. A test that wants it filled must assign one first.
    std::shared_ptr<Inner> shared;
    std::vector<Inner> inners;
    std::vector<std::shared_ptr<Inner>> sharedInners;
    std::vector<std::string> texts;
    std::vector<int> numbers;
    std::vector<json> objects;

    const RecordType& recordType() const override {
        // Each tag makes its own instantiation and so its own description, under the name that the
        // messages show. The two json fields have the same C++ type, so list and object state
        // which container each one expects.
        static const RecordType TYPE{Tag::NAME,
                                     {
                                         RecordField::of("flag", &Sample::flag),
                                         RecordField::of("number", &Sample::number),
                                         RecordField::of("real", &Sample::real),
                                         RecordField::of("text", &Sample::text),
                                         RecordField::list("list", &Sample::list),
                                         RecordField::object("object", &Sample::object),
                                         RecordField::of("pack", &Sample::pack),
                                         RecordField::of("inner", &Sample::inner),
                                         RecordField::of("shared", &Sample::shared),
                                         RecordField::of("inners", &Sample::inners),
                                         RecordField::of("sharedInners", &Sample::sharedInners),
                                         RecordField::of("texts", &Sample::texts),
                                         RecordField::of("numbers", &Sample::numbers),
                                         RecordField::of("objects", &Sample::objects),
                                     }};
        return TYPE;
    }
};

struct ConversionTag {
    static constexpr std::string_view NAME = "Conversion";
};
struct MessageTag {
    static constexpr std::string_view NAME = "Mismatch";
};
struct RepeatTag {
    static constexpr std::string_view NAME = "Repeat";
};
// Shared by several tests, so the order in which they run must not matter. The errors they count
// are of kinds that are reported every time, not once per field and class.
struct QuietTag {
    static constexpr std::string_view NAME = "Quiet";
};

TEST(ValueObject, StoresEveryValueConvertedToTheKindOfItsField) {
    using Record = Sample<ConversionTag>;
    // Fields have different types, so each case carries a function that reads its field back as
    // json, and one loop can compare them all.
    struct Case {
        const char* field;
        json source;
        std::function<json(const Record&)> read;
        json expected;
    };
    const auto flag = [](const Record& r) { return json(r.flag); };
    const auto number = [](const Record& r) { return json(r.number); };
    // nlohmann::json compares numbers by value across integer and floating types, so an expected 7
    // equals a stored 7.0.
    const auto real = [](const Record& r) { return json(r.real); };
    const auto text = [](const Record& r) { return json(r.text); };
    // Text becomes true when it is not empty, whatever it says, so "false" gives true. Numbers are
    // cut towards zero (-5.9 gives -5) and stop at the int limit. Number text may have blanks
    // around it, but trailing letters spoil the whole of it: "12abc" gives 0, not 12.
    const Case cases[] = {
        {"flag", "false", flag, true},
        {"flag", "", flag, false},
        {"flag", 0, flag, false},
        {"flag", 2.5, flag, true},
        {"flag", nullptr, flag, false},
        {"flag", json::object(), flag, true},
        {"number", 5.9, number, 5},
        {"number", -5.9, number, -5},
        {"number", " 12 ", number, 12},
        {"number", "12abc", number, 0},
        {"number", true, number, 1},
        {"number", nullptr, number, 0},
        {"number", 1e12, number, INT_MAX},
        {"real", "2.5", real, 2.5},
        {"real", false, real, 0},
        {"real", 7, real, 7},
        {"text", 5, text, "5"},
        {"text", 2.5, text, "2.5"},
        {"text", true, text, "true"},
        {"text", nullptr, text, ""},
        {"text", json{{"a", 1}}, text, R"({"a":1})"},
        {"text", json{1, "b"}, text, "1,b"},
    };
    // Many of the cases are mismatches and would be logged; nothing is read from this recorder.
    LogRecorder quiet;
    for (const Case& c : cases) {
        // A new record for each case keeps one conversion from being hidden by the result of
        // another.
        Record record;
        record.copyAllPropertiesFromObject(json{{c.field, c.source}});
        EXPECT_EQ(c.read(record), c.expected) << c.field << " given " << c.source.dump();
    }
    Record record;
    // The unknown member is there to show that a name without a field does not disturb the others.
    record.copyAllPropertiesFromObject(json{{"list", {1, 2}}, {"object", {{"k", "v"}}}, {"unknown", 1}});
    EXPECT_EQ(record.list, json({1, 2}));
    EXPECT_EQ(record.object, json({{"k", "v"}}));
}

TEST(ValueObject, ReportsEachKindOfMismatchInItsOwnWords) {
    using Record = Sample<MessageTag>;
    // Each source comes with the level and text of every line it must log, in order; an empty list
    // means that it must stay silent.
    struct Case {
        json source;
        std::vector<std::pair<std::string, std::string>> lines;
    };
    // Copied into strings because a std::string_view cannot be joined to text with the plus
    // operator.
    const std::string bug(BUG);
    const std::string silent(SILENT);
    // Type mismatches are reported once per field and class, so a new case of that kind needs a
    // field that no earlier row has used up. A null constant logs two lines that differ by one
    // blank before "wrong". In "energy pack 3" only the first blank is replaced, giving
    // "energy_pack 3", which is no constant.
    const Case cases[] = {
        {json{{"flag", "false"}},
         {{"ERROR", bug + "Error during import property: 'flag' to the class Mismatch\nPath:reply\n"
                          "Type verification error!: false(string) is not bool\n|S|"}}},
        {json{{"text", 5}},
         {{"ERROR", bug + "Error during import property: 'text' to the class Mismatch\nPath:reply\n"
                          "Type verification error!: 5(number) is not string\n|S|"}}},
        {json{{"real", nullptr}}, {{"WARN", silent + "real is null! Path:reply"}}},
        {json{{"number", {1}}},
         {{"ERROR", bug + "|S| Error during import property: 'number' to the class Mismatch\n Encountered array ! Path:reply\n"
                          R"({"number":[1]})"},
          {"ERROR", bug + "Error during import property: 'number' to the class Mismatch\nPath:reply\n"
                          "Type verification error!: [1](array) is not int\n|S|"}}},
        {json{{"pack", nullptr}},
         {{"ERROR",
           bug + "Error during import server responce: class: Mismatch  property: pack class:Pack  wrong value: \"null\""},
          {"ERROR",
           bug + "Error during import server responce: class: Mismatch  property: pack class:Pack   wrong value: \"null\""}}},
        {json{{"pack", "energy pack 3"}},
         {{"ERROR", bug + "Error during import server responce: class: Mismatch  property: pack class:Pack   wrong "
                          "value: \"energy pack 3\""}}},
        {json{{"pack", {"s5"}}},
         {{"ERROR", bug + "Error during import property: 'pack' to the class Mismatch\n encountered array ! Path:reply\n"
                          R"({"pack":["s5"]})"}}},
        {json{{"inner", {1}}},
         {{"ERROR", bug + "Error during import property: 'inner' to the class Mismatch\n Encountered array ! Path:reply\n"
                          R"({"inner":[1]}|S|)"}}},
        {json{{"inners", {{"a", {{"count", 1}}}}}},
         {{"ERROR", bug + "try to make vector from object that isn't array! inners\nreply"}}},
        {json{{"texts", {"a", 1, "b"}}},
         {{"ERROR", bug +
                        "\u02D9Error during import property: 'texts' to the class Mismatch\n In the array encountered value that "
                        "have different type from destenation vector!\ndestenation vector type:vector<string>\narray variable "
                        "type[1]=int\narray variable value [1]=1\n Path:reply\n{\n   \"texts\": [\n      \"a\",\n      1,\n"
                        "      \"b\"\n   ]\n}"}}},
        {json{{"shared", {{"count", 1}}}},
         {{"ERROR", bug + "Error during import property: shared to the class: Mismatch! destenation property isn't initialised!"},
          {"WARN", silent + "Variable was skipped: shared from class:  null"}}},
        {json{{"unknown", 1}, {"list", json::array()}, {"object", json::object()}}, {}},
    };
    for (const Case& c : cases) {
        LogRecorder log;
        Record record;
        // The second argument is the record's path, and it is what the messages repeat as "reply".
        record.copyAllPropertiesFromObject(c.source, "reply");
        // This has to stop the test, since the loop below indexes the log by the expected number
        // of lines.
        ASSERT_EQ(log.lines().size(), c.lines.size()) << c.source.dump() << "\n" << log.all();
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(log.lines()[i].level, c.lines[i].first) << c.source.dump();
            EXPECT_EQ(log.lines()[i].message, c.lines[i].second) << c.source.dump();
        }
    }
}

// Reporting once must not turn into converting once: the second record still gets "7" from its
// number, although nothing more is logged for it.
TEST(ValueObject, ReportsAMismatchOncePerFieldAndClassButANullEveryTime) {
    using Record = Sample<RepeatTag>;
    LogRecorder log;
    Record first;
    first.copyAllPropertiesFromObject(json{{"text", 5}});
    Record second;
    second.copyAllPropertiesFromObject(json{{"text", 7}});
    EXPECT_EQ(first.text, "5");
    EXPECT_EQ(second.text, "7");
    EXPECT_EQ(log.count("ERROR"), 1U);

    first.copyAllPropertiesFromObject(json{{"number", nullptr}});
    second.copyAllPropertiesFromObject(json{{"number", nullptr}});
    // One error from the text field plus a warning from each of the two nulls.
    EXPECT_EQ(log.lines().size(), 3U);
    EXPECT_EQ(log.lines()[2].level, "WARN");
}

TEST(ValueObject, FindsConstantsByTheirDeclaredNameWithTheFirstBlankAsUnderscore) {
    using Record = Sample<QuietTag>;
    LogRecorder log;
    Record record;
    // The first blank becomes an underscore, so this turns into energy_pack_3.
    record.copyAllPropertiesFromObject(json{{"pack", "energy pack_3"}});
    EXPECT_EQ(record.pack, &Pack::energy_pack_3);
    record.copyAllPropertiesFromObject(json{{"pack", "s5"}});
    EXPECT_EQ(record.pack, &Pack::s5);
    EXPECT_EQ(log.count("ERROR"), 0U);

    // A name that is no constant's, or none, leaves the field as it was.
    record.copyAllPropertiesFromObject(json{{"pack", "energy pack 3"}});
    record.copyAllPropertiesFromObject(json{{"pack", nullptr}});
    EXPECT_EQ(record.pack, &Pack::s5);
    Record fresh;
    // Letter case counts, so "S5" does not find s5 and the pointer stays null.
    fresh.copyAllPropertiesFromObject(json{{"pack", "S5"}});
    EXPECT_EQ(fresh.pack, nullptr);
    // One for "energy pack 3", two for the null and one for "S5". The first and the last are the
    // same kind of error on the same field, so this kind is repeated each time.
    EXPECT_EQ(log.count("ERROR"), 4U);
}

TEST(ValueObject, NamesWhereEachRecordCameFrom) {
    using Record = Sample<QuietTag>;
    Record record;
    record.copyAllPropertiesFromObject(json{{"id", 5},
                                            {"inner", {{"label", "x"}}},
                                            {"inners", {{{"id", "a"}}, json::object(), {{"id", 7}, {"count", 3}}}},
                                            {"sharedInners", {{{"count", 1}}}}});
    // No path was passed, so it starts with the text "null"; the record's id follows after "iD=".
    // Sample has no id field, so the id is taken from the source object itself.
    EXPECT_EQ(record.path(), "nulliD=5");
    EXPECT_EQ(record.inner.path(), "nulliD=5/inner");
    ASSERT_EQ(record.inners.size(), 3U);
    // An element's path is its parent's path, the field name, its index and then its own id. The
    // next element has no id, so its path ends at the index.
    EXPECT_EQ(record.inners[0].path(), "nulliD=5/inners[0]iD=a");
    EXPECT_EQ(record.inners[1].path(), "nulliD=5/inners[1]");
    EXPECT_EQ(record.inners[2].path(), "nulliD=5/inners[2]iD=7");
    EXPECT_EQ(record.inners[2].count, 3);
    // Unlike a single shared record, the elements of a vector of shared records are created by the
    // import.
    ASSERT_EQ(record.sharedInners.size(), 1U);
    EXPECT_EQ(record.sharedInners[0]->path(), "nulliD=5/sharedInners[0]");

    Record named;
    named.copyAllPropertiesFromObject(json{{"inner", {{"count", 1}}}}, "gcfg");
    EXPECT_EQ(named.inner.path(), "gcfg/inner");
}

TEST(ValueObject, ASecondImportOverwritesScalarsAndAppendsToVectors) {
    using Record = Sample<QuietTag>;
    Record record;
    // Without this the import would refuse the "shared" member, as the pointer starts out null.
    record.shared = std::make_shared<Inner>();
    record.copyAllPropertiesFromObject(
        json{{"number", 1}, {"texts", {"a"}}, {"numbers", {1}}, {"inners", {{{"count", 1}}}}, {"shared", {{"count", 1}}}});
    record.copyAllPropertiesFromObject(json{{"number", 2},
                                            {"texts", {"b", "c"}},
                                            {"numbers", {2}},
                                            {"inners", {{{"count", 2}}}},
                                            {"objects", {{{"k", 1}}}},
                                            {"shared", {{"label", "s"}}}});
    EXPECT_EQ(record.number, 2);
    // Vectors are not cleared between imports: "a" stays and "b" and "c" follow. Reading the same
    // source twice into one record would therefore double its lists.
    EXPECT_EQ(record.texts, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(record.numbers, (std::vector<int>{1, 2}));
    ASSERT_EQ(record.inners.size(), 2U);
    EXPECT_EQ(record.inners[1].count, 2);
    EXPECT_EQ(record.objects, (std::vector<json>{{{"k", 1}}}));
    // A nested record takes each import into the same record; a null leaves it alone.
    record.copyAllPropertiesFromObject(json{{"inner", nullptr}, {"inners", nullptr}});
    // The count comes from the first import and the label from the second, so members absent from
    // a source keep their values.
    EXPECT_EQ(record.shared->count, 1);
    EXPECT_EQ(record.shared->label, "s");
    EXPECT_EQ(record.inners.size(), 2U);
}

TEST(ValueObject, KeepsOnlyValuesOfTheVectorsElementTypeAndTakesMembersOfAnObject) {
    using Record = Sample<QuietTag>;
    LogRecorder log;
    Record record;
    record.copyAllPropertiesFromObject(json{{"texts", {"a", 1, "b"}},
                                            {"numbers", {1, 2.5, "3", 4.0}},
                                            {"objects", {{{"k", 1}}, {1}, "o"}},
                                            {"inners", {{"x", {{"count", 4}}}}}});
    // Vector elements are filtered, not converted: the 1 is dropped here, although a single text
    // field would store it as "1".
    EXPECT_EQ(record.texts, (std::vector<std::string>{"a", "b"}));
    // 4.0 is kept because it is a whole number. 2.5 and "3" are dropped, where a single number
    // field would have taken them as 2 and 3.
    EXPECT_EQ(record.numbers, (std::vector<int>{1, 4}));
    EXPECT_EQ(record.objects.size(), 1U);
    // The source is an object and not a list. This is reported, but its member "x" still becomes
    // an element.
    ASSERT_EQ(record.inners.size(), 1U);
    EXPECT_EQ(record.inners[0].count, 4);
    // In field order: one text, two numbers, two objects and one complaint that inners is not an
    // array.
    EXPECT_EQ(log.count("ERROR"), 1U + 2U + 2U + 1U);
}

TEST(ValueObject, AFieldHoldingNothingTakesNothing) {
    using Record = Sample<QuietTag>;
    LogRecorder log;
    Record record;
    record.copyAllPropertiesFromObject(json{{"list", nullptr}});
    // The null is stored in the field itself, and from then on it counts as not initialised, so
    // the list that follows is refused.
    EXPECT_TRUE(record.list.is_null());
    record.copyAllPropertiesFromObject(json{{"list", {1}}});
    EXPECT_TRUE(record.list.is_null());
    EXPECT_TRUE(log.contains("Error during import property: list to the class: Quiet! destenation property isn't initialised!"));
}

TEST(ValueObject, MakesRecordsFromObjectsAndListsAndKeepsDefaultsForAnythingElse) {
    LogRecorder log;
    // The outer braces hold two objects, so this is a list; the call further down passes a single
    // object, which is not.
    const auto records = ValueObject::createVectorFromArray<Inner>(json{{{"count", 1}}, {{"count", 2}}});
    ASSERT_EQ(records.size(), 2U);
    EXPECT_EQ(records[1].count, 2);
    EXPECT_EQ(log.count("ERROR"), 0U);

    // Round brackets matter here: json(5) is the number 5, while json{5} would be a list holding
    // it.
    const Inner fromNumber = ValueObject::createFromObject<Inner>(json(5));
    EXPECT_EQ(fromNumber.count, 0);
    EXPECT_TRUE(ValueObject::createVectorFromArray<Inner>(json{{"count", 1}}).empty());
    // One error from the number and one from the object given in place of a list; in both cases
    // the caller still gets a usable default.
    EXPECT_EQ(log.count("ERROR"), 2U);
}

}  // namespace
}  // namespace rez

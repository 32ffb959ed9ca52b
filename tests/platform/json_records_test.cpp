/*
 * Checks how records declared through macros turn into JSON and back, and how the JSON layer
 * treats bad text and floats. The sample types carry non-default initial values, so a test can
 * tell a member that was read from one left alone. Reading reports failure through its return
 * value and an error holding the member's path, while the direct nlohmann conversions throw. The
 * float tests depend on values being prepared for JSON first, so that a float is written with its
 * own shortest digits instead of those of the double it widens to.
 */
#include "platform/json/json.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace aftest {

// The gap between 0 and 7 shows that the enumerator's value is written, not its position.
enum class Metal : int32_t { Tin = 0, Silver = 7 };

struct Inner {
    int32_t id = 0;
    std::string label = "none";
    bool operator==(const Inner&) const = default;
};
AF_JSON_DEFINE_TYPE_NON_INTRUSIVE(Inner, id, label)

struct Base {
    int32_t _id = 0;
    bool operator==(const Base&) const = default;
};
AF_JSON_DEFINE_TYPE_NON_INTRUSIVE(Base, _id)

struct Derived : Base {
    // The members are deliberately out of alphabetical order, zeta first and alpha last, so sorted
    // keys would fail the order test.
    int32_t zeta = 5;
    float ratio = 0.8f;
    Metal metal = Metal::Silver;
    std::vector<bool> flags{true, false};
    std::vector<Inner> inners;
    Inner single;
    std::string alpha = "a";
    bool operator==(const Derived&) const = default;
};
AF_JSON_DEFINE_DERIVED_TYPE_NON_INTRUSIVE(Derived, Base, zeta, ratio, metal, flags, inners, single, alpha)

class Hidden {
public:
    int32_t visible() const { return secret_; }
    void set(int32_t v) { secret_ = v; }

private:
    int32_t secret_ = 3;
    // Left out of the macro's list below, so it does not appear in the JSON.
    int32_t notStored_ = 9;
    // Placed inside the class because the generated code needs access to the private member.
    AF_JSON_DEFINE_TYPE_INTRUSIVE(Hidden, secret_)
};

}  // namespace aftest

namespace {

using af::json::Json;
using aftest::Derived;

std::vector<std::string> Keys(const Json& j) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : j.items())
        keys.push_back(k);
    return keys;
}

TEST(JsonRecords, MembersInDeclarationOrderBaseFirstEnumsAsIntegers) {
    Derived d;
    d.inners.push_back({4, "x"});
    Json j = af::json::ToJson(d);
    EXPECT_EQ(Keys(j), (std::vector<std::string>{"_id", "zeta", "ratio", "metal", "flags", "inners", "single",
                                                 "alpha"}));
    EXPECT_TRUE(j["metal"].is_number_integer());
    EXPECT_EQ(j["metal"].get<int>(), 7);
    EXPECT_EQ(Keys(j["inners"][0]), (std::vector<std::string>{"id", "label"}));
}

TEST(JsonRecords, RoundTripThroughText) {
    Derived d;
    d._id = 2;
    d.zeta = -17;
    // One third has no exact short decimal, so equality after reading needs enough digits in the
    // text.
    d.ratio = 1.0f / 3.0f;
    d.metal = aftest::Metal::Tin;
    d.flags = {false, false, true};
    d.inners = {{1, "one"}, {2, ""}};
    d.single = {9, "nine"};
    // Non-ASCII letters, quotes and a newline make the writer's encoding and escaping matter.
    d.alpha = "Ünïcode \"quoted\"\n";
    Derived back;
    // Cleared so that the flags compared below can only have come from the text.
    back.flags.clear();
    af::json::ReadError error;
    ASSERT_TRUE(af::json::FromText(af::json::ToText(d), back, &error)) << error.Text();
    EXPECT_EQ(back, d);
}

TEST(JsonRecords, PrettyPrintedOneMemberPerLine) {
    std::string text = af::json::ToText(aftest::Inner{3, "x"});
    // The text form indents by four spaces and ends with a newline, unlike the compact dump() used
    // for the private-member test.
    EXPECT_EQ(text, "{\n    \"id\": 3,\n    \"label\": \"x\"\n}\n");
}

TEST(JsonRecords, MissingMembersKeepDefaultsUnknownIgnored) {
    Derived back;
    // Absent members keep what the target already held, also inside the nested record: single gets
    // id 4 but keeps its label "none". The unknown member is skipped whatever its nesting.
    ASSERT_TRUE(
        af::json::FromText(R"({"zeta": 11, "unknown": [1, {"a": null}], "single": {"id": 4}})", back));
    EXPECT_EQ(back.zeta, 11);
    EXPECT_EQ(back.single.id, 4);
    EXPECT_EQ(back.single.label, "none");
    EXPECT_EQ(back.alpha, "a");
    EXPECT_EQ(back.flags, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(back.ratio, 0.8f);
}

TEST(JsonRecords, NullReadsAsEmptyForStringsAndListsAndDefaultForRecords) {
    Derived back;
    // An explicit null differs from an absent member: alpha becomes "" instead of keeping "a", and
    // flags loses its two defaults.
    ASSERT_TRUE(af::json::FromText(R"({"alpha": null, "flags": null, "single": null})", back));
    EXPECT_EQ(back.alpha, "");
    EXPECT_TRUE(back.flags.empty());
    EXPECT_EQ(back.single, aftest::Inner{});
}

TEST(JsonRecords, IntegralFloatsReadIntoIntegers) {
    Derived back;
    // 5.0 has no fractional part and fits an int32_t, so it is accepted; 5.5 is refused in the
    // error table below.
    ASSERT_TRUE(af::json::FromText(R"({"zeta": 5.0, "ratio": 2})", back));
    EXPECT_EQ(back.zeta, 5);
    EXPECT_EQ(back.ratio, 2.0f);
}

struct BadCase {
    const char* text;
    const char* path;
};

TEST(JsonRecords, WrongTypesAreErrorsWithTheirPath) {
    // The path names the innermost bad value, with list indices from 0, and is empty when the
    // document itself has the wrong type. The integers lie one beyond each int32_t limit, and
    // 1e300 is a valid double too large for a float. Null is refused for a number and for the
    // whole document, though strings, lists and nested records accept it.
    const BadCase cases[] = {
        {R"({"zeta": "5"})", "zeta"},
        {R"({"zeta": 5.5})", "zeta"},
        {R"({"zeta": 2147483648})", "zeta"},
        {R"({"zeta": -2147483649})", "zeta"},
        {R"({"zeta": true})", "zeta"},
        {R"({"ratio": "0.8"})", "ratio"},
        {R"({"ratio": 1e300})", "ratio"},
        {R"({"metal": 1.5})", "metal"},
        {R"({"flags": [true, 1]})", "flags[1]"},
        {R"({"flags": {"0": true}})", "flags"},
        {R"({"inners": [{"id": 1}, {"label": 3}]})", "inners[1].label"},
        {R"({"single": [1]})", "single"},
        {R"({"alpha": 3})", "alpha"},
        {R"({"_id": null})", "_id"},
        {R"([1, 2])", ""},
        {R"("text")", ""},
        {R"(null)", ""},
    };
    for (const BadCase& c : cases) {
        // A new target and error for each case keep an earlier path or message from satisfying the
        // checks.
        Derived back;
        af::json::ReadError error;
        EXPECT_FALSE(af::json::FromText(c.text, back, &error)) << c.text;
        EXPECT_EQ(error.path, c.path) << c.text;
        EXPECT_FALSE(error.message.empty()) << c.text;
    }
}

TEST(JsonRecords, ExtremeIntegersThatFit) {
    Derived back;
    ASSERT_TRUE(af::json::FromText(R"({"zeta": -2147483648})", back));
    EXPECT_EQ(back.zeta, INT32_MIN);
    ASSERT_TRUE(af::json::FromText(R"({"zeta": 2147483647})", back));
    EXPECT_EQ(back.zeta, INT32_MAX);
}

TEST(JsonRecords, IntrusiveMacroReadsPrivateMembers) {
    aftest::Hidden h;
    h.set(42);
    Json j = af::json::ToJson(h);
    EXPECT_EQ(j.dump(), R"({"secret_":42})");
    aftest::Hidden back;
    ASSERT_TRUE(af::json::FromJson(j, back));
    EXPECT_EQ(back.visible(), 42);
}

TEST(JsonRecords, NlohmannGlueWorksForBothJsonTypes) {
    Derived d;
    d.zeta = 77;
    // nlohmann::json keeps its keys sorted while Json keeps insertion order, so the conversion has
    // to work for two distinct types.
    nlohmann::json plain = d;
    EXPECT_EQ(plain["zeta"], 77);
    Derived back = plain.get<Derived>();
    EXPECT_EQ(back.zeta, 77);
    Json ordered = d;
    EXPECT_EQ(Keys(ordered).front(), "_id");
    // This route has no error argument, so a wrong type surfaces as an exception.
    EXPECT_THROW((void)Json::parse(R"({"zeta": "x"})").get<Derived>(), std::invalid_argument);
}

TEST(JsonParse, BadTextIsAnErrorNotAThrow) {
    using namespace std::string_literals;
    // The NUL cases: the parser would stop there and take the text before it as the whole document.
    for (const std::string& text :
         {""s, "   "s, "{"s, "{\"a\": 1,}"s, "[1] 2"s, "// c\n{}"s, "{'a': 1}"s, "nul"s, "\xff"s,
          "{\"a\":1}\0garbage"s, "{\"a\":1}\0"s, "{\"a\":\"x\0y\"}"s}) {
        // The std::string literals keep their embedded NULs and full length, so the parser is
        // given the bytes after the NUL as well.
        af::json::ParseResult r = af::json::Parse(text);
        EXPECT_FALSE(r.ok()) << text;
        EXPECT_TRUE(r.value.is_discarded()) << text;
    }
    EXPECT_TRUE(af::json::Parse(" {\"a\": [1, 2.5, null]}\n").ok());
}

TEST(JsonDump, InvalidUtf8InAStringDoesNotThrow) {
    // The byte 0xff cannot occur in UTF-8, and nlohmann's dump throws on such a string by default.
    Json j = {{"name", std::string("bad \xff byte")}};
    std::string text;
    EXPECT_NO_THROW(text = af::json::Dump(j));
    EXPECT_TRUE(af::json::Parse(text).ok());
}

TEST(JsonFloats, WrittenAsTheShortestTextThatReadsBack) {
    struct Case {
        float value;
        const char* text;
    };
    // 0.8f widened to double would print as 0.800000011920929. The table also covers the largest
    // finite float, the smallest subnormal one, and 100.0, which keeps its decimal point.
    const Case cases[] = {{0.8f, "0.8"},     {0.1f, "0.1"},     {1.5f, "1.5"},
                          {-2.25f, "-2.25"}, {100.0f, "100.0"}, {3.4028235e38f, "3.4028235e+38"},
                          {1e-45f, "1e-45"}, {0.3f, "0.3"}};
    for (const Case& c : cases) {
        Json j = af::json::FloatForJson(c.value);
        EXPECT_EQ(j.dump(), c.text) << c.value;
    }
    EXPECT_EQ(af::json::FormatFloat(0.8f), "0.8");
}

TEST(JsonFloats, EveryFloatReadsBackExactly) {
    // A spread of bit patterns over every exponent, plus neighbours of round decimals.
    std::mt19937 gen(7);
    std::vector<float> values;
    for (int i = 0; i < 200000; ++i) {
        // The generator has a fixed seed, so a failing value comes up again on the next run.
        uint32_t bits = gen();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // NaN and the infinities have no JSON number to read back and are tested separately.
        if (std::isfinite(f)) values.push_back(f);
    }
    // Covers -10.00 to 10.00 in hundredths, each with the next float above and below, where one
    // digit too few would give the wrong neighbour.
    for (int i = -1000; i <= 1000; ++i) {
        float f = static_cast<float>(i) / 100.0f;
        values.push_back(f);
        values.push_back(std::nextafter(f, 1e9f));
        values.push_back(std::nextafter(f, -1e9f));
    }
    for (float f : values) {
        std::string text = Json(af::json::FloatForJson(f)).dump();
        float back = static_cast<float>(Json::parse(text).get<double>());
        // Comparing bytes also tells -0.0 from 0.0, which == would treat as equal.
        ASSERT_EQ(std::memcmp(&back, &f, sizeof f), 0) << text;
        // The same decimal value as the float's shortest text (nlohmann may write it in fixed form).
        ASSERT_EQ(Json::parse(text).get<double>(), Json::parse(af::json::FormatFloat(f)).get<double>())
            << text;
    }
}

TEST(JsonFloats, NotFiniteValuesStillWriteValidJson) {
    // JSON has no NaN or infinity, so a number stands in for each; infinity becomes the largest
    // finite float.
    Json nan = af::json::FloatForJson(std::numeric_limits<float>::quiet_NaN());
    Json inf = af::json::FloatForJson(std::numeric_limits<float>::infinity());
    EXPECT_TRUE(nan.is_number());
    EXPECT_EQ(static_cast<float>(inf.get<double>()), std::numeric_limits<float>::max());
}

}  // namespace

/*
 * Exercises the numeric edit fields and their arrow buttons: stepping, reading typed text, showing
 * a number, filtering keys and placing the arrows beside the edit. One table of step cases runs
 * through a single parameterised body, with a log that catches the notification each step sends to
 * the host. A second table pairs each kind of whole-number field with the station file's parser,
 * so that both are held to the same range. The decimal separator is shared between tests and has
 * to be put back after a change, while the list separator is written into temporary settings that
 * must exist first.
 */
#include "foundation/gnumFormat.h"
#include "foundation/valueParsers.h"
#include "platform/messageBeep.h"
#include "platform/settingsStore.h"
#include "platform/textCodec.h"
#include "shell/CHexDecSpinEdit.h"
#include "shell/CNumberListEdit.h"
#include "shell/CSpinEdit.h"

#include "support/ui/controlHost.h"
#include "support/ui/temporarySettings.h"

#include <charconv>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The log subscribes under this id, so a control added under another id would step without being
// counted.
constexpr int editId = 1010;
// The delta is subtracted from the number, which is why up is negative: a delta of -5 takes "10"
// to "15".
constexpr int up = -1;
constexpr int down = 1;

std::string textOf(const QLineEdit& edit) { return edit.text().toStdString(); }

// Counts the dialog's step notifications from the edit and keeps the last
// value.
struct stepLog {
    // The callback keeps a pointer to this log, so the log has to stay where it was built and
    // outlive the last step.
    explicit stepLog(controlHost& host)
    {
        host.onNotify(editId, spinStepCode, [this](const notifyHeader& h) {
            ++count;
            from = h.from;
            // The downcast relies on the handler being registered for spinStepCode alone, whose
            // header belongs to a spinStepNotify.
            value = static_cast<const spinStepNotify&>(h).value;
        });
    }
    int count = 0;
    QWidget* from = nullptr;
    double value = 0;
};

struct stepCase {
    const char* name;
    // A function rather than a control, because the table is initialised before main, when there
    // is no QApplication for a widget to be built on.
    CSpinEdit* (*make)();
    double minimum; // NaN keeps the variant's limits
    double maximum;
    const char* text;
    int delta;
    const char* shown;
};

CSpinEdit* real() { return new CRealSpinEdit; }
CSpinEdit* nonNegative() { return new CNonNegativeSpinEdit; }
CSpinEdit* unsignedEdit() { return new CUnsignedSpinEdit; }
CSpinEdit* signedEdit() { return new CSignedSpinEdit; }

// NaN cannot collide with a real limit such as 0, but it compares unequal even to itself, so it
// has to be tested with std::isnan.
constexpr double keep = std::numeric_limits<double>::quiet_NaN();

// Empty text has no number to step from. If the range reaches both sides of zero the result is 0;
// otherwise up lands on the minimum and down on the maximum, so a minimum of 5 gives 5 and
// 9999999999. A number outside explicit limits is pulled to them: 5 with limits 1 and 1 becomes 1.
// The 1e999 row starts from the largest double and stays there, so 9999999999 does not cap a typed
// number.
const stepCase stepCases[] = {
    {"real empty up", real, keep, keep, "", up, "0"},
    {"real empty down", real, keep, keep, "", down, "0"},
    {"non-negative empty up", nonNegative, keep, keep, "", up, "0"},
    {"non-negative empty down", nonNegative, keep, keep, "", down, "2147483647"},
    {"unsigned empty down", unsignedEdit, keep, keep, "", down, "4294967295"},
    {"signed empty down", signedEdit, keep, keep, "", down, "0"},
    {"limits 1 and 1, empty up", real, 1, 1, "", up, "1"},
    {"limits 1 and 1, empty down", real, 1, 1, "", down, "1"},
    {"limits 1 and 1, 5 up", real, 1, 1, "5", up, "1"},
    {"limits 1 and 1, 5 down", real, 1, 1, "5", down, "1"},
    {"minimum 5, empty down", real, 5, keep, "", down, "9999999999"},
    {"minimum 5, empty up", real, 5, keep, "", up, "5"},
    {"maximum -3, empty up", real, keep, -3, "", up, "-9999999999"},
    {"leading number counts", signedEdit, keep, keep, "12abc", up, "13"},
    {"held arrow steps by its delta", real, keep, keep, "10", -5, "15"},
    {"at the upper limit", signedEdit, keep, keep, "2147483647", up, "2147483647"},
    {"at the lower limit", signedEdit, keep, keep, "-2147483648", down, "-2147483648"},
    {"fraction", real, keep, keep, "2.5", down, "1.5"},
    {"beyond a double", real, keep, keep, "1e999", down, "1.797693135E+308"},
};

class spinEdit : public testing::TestWithParam<stepCase> {};

// The limits are set before the text and the step, and the step goes straight to OnDeltaPos
// without a mouse, so deltas other than one notch can be tried.
TEST_P(spinEdit, StepShowsTheValueAndNotifiesOnce)
{
    const stepCase& c = GetParam();
    controlHost host;
    stepLog log(host);
    CSpinEdit* edit = host.add(editId, c.make());
    if (!std::isnan(c.minimum))
        edit->spin().minimum = c.minimum;
    if (!std::isnan(c.maximum))
        edit->spin().maximum = c.maximum;
    edit->setText(QString::fromLatin1(c.text));
    edit->spin().OnDeltaPos(c.delta);
    EXPECT_EQ(textOf(*edit), c.shown);
    // The new number is left selected, so typing after a step replaces it.
    EXPECT_EQ(edit->selectedText(), edit->text());
    EXPECT_EQ(log.count, 1);
    EXPECT_EQ(log.from, edit);
    // The notification carries the full double while the text has ten digits. Rounded to
    // 1.797693135E+308 the text lies above the largest double and would overflow when parsed, so
    // that row is compared with the maximum itself.
    EXPECT_EQ(log.value, fromUiText(edit->text()) == gstr("1.797693135E+308") ? std::numeric_limits<double>::max()
                                                                                : edit->text().toDouble());
}

// Test names may hold only letters, digits and underscores, so "real empty up" becomes
// real_empty_up. Case names must still differ after this replacement.
INSTANTIATE_TEST_SUITE_P(cases, spinEdit, testing::ValuesIn(stepCases),
                         [](const testing::TestParamInfo<stepCase>& info) {
                             std::string name;
                             // The cast matters where char is signed: std::isalnum is undefined
                             // for negative values.
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(spinEditValue, ReadsOnlyWholeNumbersOfTheDomain)
{
    CNonNegativeSpinEdit nonNegative;
    // A marker value that none of the texts mean, so a refused read that still wrote to its output
    // would be noticed.
    int32_t n = 77;
    // A negative value a file holds is given back while left alone; typed
    // over, the field takes no negative number.
    nonNegative.setValue(-5);
    EXPECT_EQ(textOf(nonNegative), "-5");
    EXPECT_TRUE(nonNegative.getValue(n));
    EXPECT_EQ(n, -5);
    // This differs from the "-5" shown by setValue, so it counts as typed and the field's own
    // range applies.
    nonNegative.setText("-6");
    EXPECT_FALSE(nonNegative.getValue(n));
    nonNegative.setText("");
    // The marker is set again because the successful read above left -5 in it.
    n = 77;
    EXPECT_FALSE(nonNegative.getValue(n));
    EXPECT_EQ(n, 77);
    nonNegative.setText(" 42");
    EXPECT_TRUE(nonNegative.getValue(n));
    EXPECT_EQ(n, 42);
    // Beyond the domain is no number of it, rather than its largest.
    nonNegative.setText("2147483647");
    EXPECT_TRUE(nonNegative.getValue(n));
    EXPECT_EQ(n, 2147483647);
    // One past the end, the unsigned maximum, and a number wider than 32 bits. Cut down to int32_t
    // the second would turn into -1, so the check has to come before any narrowing.
    for (const char* beyond : {"2147483648", "4294967295", "99999999999"}) {
        nonNegative.setText(beyond);
        EXPECT_FALSE(nonNegative.getValue(n)) << beyond;
    }

    CUnsignedSpinEdit unsignedEdit;
    uint32_t u = 0;
    // A pasted minus is no unsigned number.
    unsignedEdit.setText("-5");
    EXPECT_FALSE(unsignedEdit.getValue(u));
    // Shown through a signed type this value would appear as -1.
    unsignedEdit.setValue(4294967295u);
    EXPECT_EQ(textOf(unsignedEdit), "4294967295");

    CSignedSpinEdit signedEdit;
    int32_t s = 0;
    // Reading is stricter than stepping: a step takes the leading 12 and shows 13, but getValue
    // refuses the text as a whole.
    signedEdit.setText("12abc");
    EXPECT_FALSE(signedEdit.getValue(s));
}

// A number as the user may type it into each kind of whole-number field,
// in decimal and in hexadecimal.
struct typedNumber {
    const char* decimal;
    // Sign and magnitude, not two's complement: -2147483648 is written "-80000000".
    const char* hex;
};

// The numbers sit on both sides of the 32-bit ends, signed and unsigned. The last two need 67
// bits, so they also overflow the 64-bit type used for comparing.
const typedNumber typedNumbers[] = {
    {"0", "0"},
    {"-1", "-1"},
    {"2147483647", "7FFFFFFF"},
    {"2147483648", "80000000"},
    {"-2147483648", "-80000000"},
    {"-2147483649", "-80000001"},
    {"4294967295", "FFFFFFFF"},
    {"4294967296", "100000000"},
    {"99999999999999999999", "56BC75E2D630FFFFF"},
    {"-99999999999999999999", "-56BC75E2D630FFFFF"},
};

using readNumber = std::optional<int64_t>;

// Each kind of whole-number field beside the station file's reader of the
// same field: its range, how it reads a typed number, and how it shows a
// number the file holds.
struct integerKind {
    const char* name;
    // Both ends are 64-bit so that signed and unsigned 32-bit ranges can be compared without
    // conversion.
    int64_t lowest;
    int64_t highest;
    readNumber (*typed)(const typedNumber& number);
    // Takes decimal text even for the hexadecimal kind, whose numbers are read from the file by
    // the same decimal parser.
    readNumber (*loaded)(const char* decimal);
    readNumber (*shownAndRead)(int64_t value);
};

template <class E, class V>
readNumber readEdit(E& edit, const char* text)
{
    // Goes through setText, so the text counts as typed and not as a value the field was given to
    // show.
    edit.setText(QString::fromLatin1(text));
    V value = 0;
    return edit.getValue(value) ? readNumber(value) : std::nullopt;
}

template <class E, class V>
readNumber showAndRead(E& edit, int64_t value)
{
    // The cast narrows silently, so callers must pass a value within V. The test does so by
    // passing only numbers already found in range and the range's own ends.
    edit.setValue(static_cast<V>(value));
    V read = 0;
    return edit.getValue(read) ? readNumber(read) : std::nullopt;
}

readNumber unsignedItem(const char* decimal)
{
    uint32_t value = 0;
    // The result end means the text stopped right after the number. A number followed by a comma
    // gives another result and is refused here.
    return parseUnsignedItem(decimal, value) == itemResult::end ? readNumber(value) : std::nullopt;
}

readNumber signedItem(const char* decimal)
{
    int32_t value = 0;
    return parseIntItem(decimal, value) == itemResult::end ? readNumber(value) : std::nullopt;
}

// A list line "7, number" read item by item, as the lists of the file are.
readNumber listItem(const char* decimal)
{
    std::string line = std::string("7, ") + decimal;
    // The cursor points into the buffer of line, which therefore has to stay unchanged until both
    // items are read.
    const char* next = line.c_str();
    uint32_t first = 0;
    uint32_t second = 0;
    // The same pointer goes in as the start and comes back as the place after the comma, where the
    // second call goes on.
    if (parseUnsignedItem(next, first, next) != itemResult::comma)
        return std::nullopt;
    return parseUnsignedItem(next, second, next) == itemResult::end ? readNumber(second) : std::nullopt;
}

readNumber listOf(CNumberListEdit& edit, const std::string& text)
{
    edit.setText(QString::fromStdString(text));
    garrayVariable<uint32_t> list;
    // The leading 7 and the count of two are guards: an item lost, merged or split shows up as no
    // value instead of passing with a wrong number.
    if (!edit.getValues(list) || list.size() != 2 || list[0] != 7)
        return std::nullopt;
    return list[1];
}

// Each lambda builds a new edit, so a value shown in one check cannot be given back in the next.
// They capture nothing, which lets them convert to the plain function pointers of integerKind.
const integerKind integerKinds[] = {
    {"unsigned", 0, 4294967295,
     [](const typedNumber& n) {
         CUnsignedSpinEdit edit;
         return readEdit<CUnsignedSpinEdit, uint32_t>(edit, n.decimal);
     },
     unsignedItem,
     [](int64_t v) {
         CUnsignedSpinEdit edit;
         return showAndRead<CUnsignedSpinEdit, uint32_t>(edit, v);
     }},
    {"signed", -2147483648LL, 2147483647,
     [](const typedNumber& n) {
         CSignedSpinEdit edit;
         return readEdit<CSignedSpinEdit, int32_t>(edit, n.decimal);
     },
     signedItem,
     [](int64_t v) {
         CSignedSpinEdit edit;
         return showAndRead<CSignedSpinEdit, int32_t>(edit, v);
     }},
    {"non-negative", 0, 2147483647,
     [](const typedNumber& n) {
         CNonNegativeSpinEdit edit;
         return readEdit<CNonNegativeSpinEdit, int32_t>(edit, n.decimal);
     },
     [](const char* decimal) {
         // The file side is the signed reader with negative results turned into no value, which
         // gives the range 0 to 2147483647.
         readNumber n = signedItem(decimal);
         return n && *n >= 0 ? n : std::nullopt;
     },
     [](int64_t v) {
         CNonNegativeSpinEdit edit;
         return showAndRead<CNonNegativeSpinEdit, int32_t>(edit, v);
     }},
    {"decimal", 0, 4294967295,
     [](const typedNumber& n) {
         CHexDecSpinEdit edit;
         return readEdit<CHexDecSpinEdit, uint32_t>(edit, n.decimal);
     },
     unsignedItem,
     [](int64_t v) {
         CHexDecSpinEdit edit;
         return showAndRead<CHexDecSpinEdit, uint32_t>(edit, v);
     }},
    {"hexadecimal", 0, 4294967295,
     [](const typedNumber& n) {
         CHexDecSpinEdit edit;
         // The mode comes before the text because a switch converts what the field holds:
         // "80000000" entered first would be taken as decimal and rewritten.
         edit.setHexMode(1);
         return readEdit<CHexDecSpinEdit, uint32_t>(edit, n.hex);
     },
     unsignedItem,
     [](int64_t v) {
         CHexDecSpinEdit edit;
         edit.setHexMode(1);
         return showAndRead<CHexDecSpinEdit, uint32_t>(edit, v);
     }},
    {"list", 0, 4294967295,
     [](const typedNumber& n) {
         CNumberListEdit edit;
         return listOf(edit, std::string("7, ") + n.decimal);
     },
     listItem,
     [](int64_t v) {
         CNumberListEdit edit;
         garrayVariable<uint32_t> list;
         list.append(7);
         list.append(static_cast<uint32_t>(v));
         edit.setValues(list);
         // The text just shown is set again as if typed, so the result depends on the text alone
         // and covers both writing and reading the separator.
         return listOf(edit, edit.text().toStdString());
     }},
};

// The number a decimal text means when it fits in 64 bits.
readNumber wholeNumber(const char* decimal)
{
    int64_t value = 0;
    std::string_view text(decimal);
    // An independent yardstick for the project's own parsers. It reports an error for
    // 99999999999999999999, and the check of end refuses trailing characters.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? readNumber(value) : std::nullopt;
}

// Every kind of field takes a typed number exactly when the station file
// takes it, and as the same number: the ends of its range are taken, a
// number one beyond either end, or far beyond, is no value (so that the
// field's message names the range rather than the nearest end being
// stored). What the file holds, the field shows and gives back unchanged.
TEST(integerFieldKinds, TakeTypedNumbersAsTheStationFileDoes)
{
    temporarySettings temp;
    // The list kind joins its numbers with a comma, so the separator is fixed here instead of
    // taken from the machine. The temporary settings must already be in place to receive it.
    settings().writeString(settingsHive::currentUser, "Control Panel\\International", "sList", ",");
    for (const integerKind& kind : integerKinds) {
        for (const typedNumber& number : typedNumbers) {
            SCOPED_TRACE(std::string(kind.name) + " " + number.decimal);
            readNumber whole = wholeNumber(number.decimal);
            // For "2147483648" this is the number for the unsigned kinds and empty for the signed
            // one, whose highest is 2147483647. Two empty optionals compare equal, so the checks
            // below cover refusals and values alike.
            readNumber inRange = whole && kind.lowest <= *whole && *whole <= kind.highest ? whole : std::nullopt;
            EXPECT_EQ(kind.loaded(number.decimal), inRange);
            EXPECT_EQ(kind.typed(number), inRange);
            if (inRange) {
                EXPECT_EQ(kind.shownAndRead(*inRange), inRange);
            }
        }
        // The ends come from the kind itself, so they are covered even if typedNumbers does not
        // list them.
        for (int64_t end : {kind.lowest, kind.highest}) {
            SCOPED_TRACE(std::string(kind.name) + " end " + std::to_string(end));
            EXPECT_EQ(kind.shownAndRead(end), readNumber(end));
        }
    }
}

TEST(spinEditValue, RealNumbersUseTheUserDecimalSeparator)
{
    // This setting outlives the edit. The checks up to the reset are EXPECTs, so the point is
    // restored even when one fails.
    setUserDecimalSeparator(',');
    CRealSpinEdit edit;
    double x = 0;
    edit.setText("1,5e3");
    EXPECT_TRUE(edit.getValue(x));
    EXPECT_EQ(x, 1500);
    // With the comma in force the point is not accepted as a second spelling.
    edit.setText("1.5");
    EXPECT_FALSE(edit.getValue(x));
    edit.setValue(0.25);
    EXPECT_EQ(textOf(edit), "0,25");
    edit.setValue(2147483647);
    EXPECT_EQ(textOf(edit), "2147483647");
    setUserDecimalSeparator('.');

    // A number beyond the range of a double is no value.
    edit.setText("1e999");
    EXPECT_FALSE(edit.getValue(x));
    // Each text lacks a needed part or has something extra. The trailing blank is refused although
    // a leading one is taken below.
    for (const char* refused : {"", "e5", ".", "1e", "inf", "0x10", "1 "}) {
        edit.setText(QString::fromLatin1(refused));
        EXPECT_FALSE(edit.getValue(x)) << refused;
    }
    for (const char* taken : {" 1", "+.5", "-3.", "1E-2"}) {
        edit.setText(QString::fromLatin1(taken));
        EXPECT_TRUE(edit.getValue(x)) << taken;
    }
}

// A real shows ten digits but gives back the value it was given while its
// text is the one shown (also when it is typed back); another text is read
// as typed.
TEST(spinEditValue, RealsShownGiveBackTheirExactValue)
{
    // At ten digits most of these lose information: 1.0000000000000002 rounds to 1, and the values
    // near the maximum round to a text that is itself out of range. Parsing the shown text could
    // not restore them.
    const double values[] = {1.0 / 3.0,
                             0.123456789012345,
                             1.0000000000000002,
                             -1.79769313486231e308,
                             std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min(),
                             2147483647};
    for (double value : values) {
        CRealSpinEdit edit;
        edit.setValue(value);
        double read = 0;
        EXPECT_TRUE(edit.getValue(read)) << textOf(edit);
        EXPECT_EQ(read, value) << textOf(edit);
    }
    CRealSpinEdit edit;
    double read = 0;
    edit.setValue(1.0 / 3.0);
    EXPECT_EQ(textOf(edit), "0.3333333333");
    edit.setText("0.25");
    ASSERT_TRUE(edit.getValue(read));
    EXPECT_EQ(read, 0.25);
    // The field still remembers the value behind this text, even after another text was read, so
    // it gives back one third and not 0.3333333333.
    edit.setText("0.3333333333");
    ASSERT_TRUE(edit.getValue(read));
    EXPECT_EQ(read, 1.0 / 3.0);
    edit.setText("");
    EXPECT_FALSE(edit.getValue(read));
    // Remembering the shown value does not extend to infinity, which stays unreadable.
    edit.setValue(std::numeric_limits<double>::infinity());
    EXPECT_FALSE(edit.getValue(read));
}

TEST(spinEditKeys, RefusedCharactersBeepAndStayOut)
{
    controlHost host;
    auto* real = host.add(1, new CRealSpinEdit);
    auto* count = host.add(2, new CNonNegativeSpinEdit);
    auto* signedEdit = host.add(3, new CSignedSpinEdit);
    // The counter runs on across tests, so beeps are counted from this start.
    int beeps = messageBeepCount();
    typeText(real, "-1.5e+3x");
    EXPECT_EQ(textOf(*real), "-1.5e+3");
    EXPECT_EQ(messageBeepCount(), beeps + 1);
    // This field has no use for a sign, so both characters beep and only the digits arrive.
    typeText(count, "+-12");
    EXPECT_EQ(textOf(*count), "12");
    EXPECT_EQ(messageBeepCount(), beeps + 3);
    typeText(signedEdit, QString::fromUtf8("-7\u00e9"));
    EXPECT_EQ(textOf(*signedEdit), "-7");
    // Backspace is a control character and always passes.
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    QApplication::sendEvent(signedEdit, &backspace);
    // A lone minus may stand in the field while the user is editing, though it is not yet a
    // number.
    EXPECT_EQ(textOf(*signedEdit), "-");
    EXPECT_EQ(messageBeepCount(), beeps + 4);
}

TEST(spinEditSpin, GluedToTheEditAndFollowsIt)
{
    controlHost host;
    auto* edit = host.add(editId, new CUnsignedSpinEdit, 10, 10, 80, 14);
    QRect placed = host.dialogUnits(10, 10, 80, 14);
    CNumericSpinButton& spin = edit->spin();
    // The arrows are a sibling of the edit and not its child, so Qt does not pass on the edit's
    // enabled and hidden states by itself.
    EXPECT_EQ(spin.parentWidget(), &host);
    EXPECT_EQ(spin.buddy(), edit);
    EXPECT_EQ(edit->geometry().left(), placed.left());
    EXPECT_EQ(spin.geometry().right(), placed.right());
    // QRect::right() is the last column inside the rectangle, so the added 1 means the two touch
    // without gap or overlap.
    EXPECT_EQ(edit->geometry().right() + 1, spin.geometry().left());
    EXPECT_EQ(spin.geometry().height(), placed.height());

    host.enableControl(editId, false);
    EXPECT_FALSE(spin.isEnabled());
    host.enableControl(editId, true);
    EXPECT_TRUE(spin.isEnabled());

    edit->setReadOnly(true);
    EXPECT_FALSE(spin.isEnabled());
    // Enabling a read-only edit must not wake the arrows: they need the edit both enabled and
    // writable.
    host.enableControl(editId, false);
    host.enableControl(editId, true);
    EXPECT_FALSE(spin.isEnabled());
    edit->setReadOnly(false);
    EXPECT_TRUE(spin.isEnabled());

    host.showControl(editId, false);
    EXPECT_TRUE(spin.isHidden());
    host.showControl(editId, true);
    EXPECT_FALSE(spin.isHidden());
}

TEST(spinEditSpin, PressOnTheArrowsSteps)
{
    controlHost host;
    stepLog log(host);
    auto* edit = host.add(editId, new CSignedSpinEdit);
    edit->setValue(7);
    CNumericSpinButton& spin = edit->spin();
    // One pixel from the top hits the up arrow, two from the bottom the down arrow. From 7 the
    // three clicks give 8, 7 and 6.
    click(&spin, QPoint(spin.width() / 2, 1));
    EXPECT_EQ(textOf(*edit), "8");
    click(&spin, QPoint(spin.width() / 2, spin.height() - 2));
    click(&spin, QPoint(spin.width() / 2, spin.height() - 2));
    EXPECT_EQ(textOf(*edit), "6");
    EXPECT_EQ(log.count, 3);

    // Without a buddy a step does nothing.
    CNumericSpinButton alone;
    EXPECT_EQ(alone.OnDeltaPos(up), 0);
}

TEST(hexDecSpinEdit, StepsByOneInItsBase)
{
    controlHost host;
    stepLog log(host);
    auto* edit = host.add(editId, new CHexDecSpinEdit);
    edit->setHexMode(1);
    edit->setText("FFFFFFFF");
    // Only the direction of the delta counts here: 20 down moves by one, unlike the real field,
    // which steps by the whole delta.
    edit->spin().OnDeltaPos(-20);
    EXPECT_EQ(textOf(*edit), "FFFFFFFF");
    edit->spin().OnDeltaPos(20);
    EXPECT_EQ(textOf(*edit), "FFFFFFFE");
    // The step held back at the upper limit also notified.
    EXPECT_EQ(log.count, 2);
    EXPECT_EQ(log.value, 4294967294.0);
    edit->setHexMode(0);
    EXPECT_EQ(textOf(*edit), "4294967294");
    edit->setHexMode(1);
    EXPECT_EQ(textOf(*edit), "FFFFFFFE");

    // Text that is no number in the current base is left alone by a mode switch, so nothing the
    // user typed is lost. The field is in decimal mode from here on.
    edit->setText("0x1g");
    edit->setHexMode(0);
    EXPECT_EQ(textOf(*edit), "0x1g");

    edit->spin().minimum = 10;
    edit->spin().maximum = 12;
    edit->setText("");
    edit->spin().OnDeltaPos(up);
    EXPECT_EQ(textOf(*edit), "10");
    edit->setText("");
    edit->spin().OnDeltaPos(down);
    EXPECT_EQ(textOf(*edit), "12");
}

TEST(hexDecSpinEdit, KeysAndValuesFollowTheMode)
{
    controlHost host;
    auto* edit = host.add(editId, new CHexDecSpinEdit);
    int beeps = messageBeepCount();
    typeText(edit, "1a");
    EXPECT_EQ(textOf(*edit), "1");
    EXPECT_EQ(messageBeepCount(), beeps + 1);
    edit->setHexMode(1);
    // The "1" survived the switch and typing appends to it. Letters keep the case they were typed
    // in, whereas setValue writes capitals.
    typeText(edit, "aF");
    EXPECT_EQ(textOf(*edit), "1aF");
    uint32_t v = 0;
    EXPECT_TRUE(edit->getValue(v));
    EXPECT_EQ(v, 0x1AFu);
    edit->setValue(0xBEEF);
    EXPECT_EQ(textOf(*edit), "BEEF");
    // setText does not pass the key filter, so getValue has to refuse the minus itself.
    edit->setText("-1");
    EXPECT_FALSE(edit->getValue(v));
}

class numberListEdit : public testing::Test {
protected:
    void useListSeparator(const char* separator)
    {
        // The edit already exists when a test calls this, so the tests also rely on the separator
        // being looked up on use and not at construction.
        settings().writeString(settingsHive::currentUser, "Control Panel\\International", "sList", separator);
    }

    static std::vector<uint32_t> items(const garrayVariable<uint32_t>& list)
    {
        std::vector<uint32_t> out;
        for (int32_t i = 0; i < list.size(); ++i)
            out.push_back(list[i]);
        return out;
    }

    // Declared before the edit so that the temporary settings are there first and go away last.
    temporarySettings temp;
    CNumberListEdit edit;
    garrayVariable<uint32_t> list;
};

TEST_F(numberListEdit, ReadsNumbersBetweenSeparators)
{
    useListSeparator(";");
    struct readCase {
        const char* text;
        bool ok;
        std::vector<uint32_t> numbers;
    } cases[] = {
        {"3 ;4", true, {3, 4}},
        {" 1;2 ; 3 ", true, {1, 2, 3}},
        {"", true, {}},
        {"3;", false, {3}},
        {"3;;4", false, {3}},
        {"   ", false, {}},
        {"3,4", false, {}},
        {"5;-6", false, {5}},
    };
    // The same list is reused, so each row also shows that old items are dropped. A refused text
    // keeps the numbers read before the fault: "3;;4" leaves 3. Empty text is a valid empty list,
    // but blanks alone are not.
    for (const readCase& c : cases) {
        edit.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(edit.getValues(list), c.ok) << c.text;
        EXPECT_EQ(items(list), c.numbers) << c.text;
    }
}

TEST_F(numberListEdit, WritesTheSeparatorAndASpace)
{
    useListSeparator(",");
    // Setting an empty list leaves the text as it was, which the odd starting text makes visible.
    edit.setText("kept");
    edit.setValues(list);
    EXPECT_EQ(textOf(edit), "kept");
    list.append(1);
    list.append(20);
    list.append(300);
    edit.setValues(list);
    EXPECT_EQ(textOf(edit), "1, 20, 300");
    EXPECT_TRUE(edit.getValues(list));
    EXPECT_EQ(items(list), (std::vector<uint32_t>{1, 20, 300}));

    int beeps = messageBeepCount();
    edit.clear();
    // The semicolon and the x each beep, because the separator in force is the comma.
    typeText(&edit, "4, 5;x");
    EXPECT_EQ(textOf(edit), "4, 5");
    EXPECT_EQ(messageBeepCount(), beeps + 2);
}

} // namespace

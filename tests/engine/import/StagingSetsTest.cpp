// The staging sets of one import: ids through the hash index, rows found and written back.
#include "engine/import/StagingSets.h"
#include "engine/import/IdIndex.h"
#include "engine/import/MappedMemory.h"
#include "platform/adodb/recordset/Recordset.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/IdIndexProbe.h"
#include "tests/engine/PlainDatabase.h"
#include "tests/support/RaisedError.h"
#include "tests/support/Sanitizers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace enginetest {
namespace {

using engine::StagingSets;

// Values pushed through the small blocks and on over several huge ones: each read back by its
// index where it was put, in place, however wide.
template <typename T>
void ExpectEveryValueInItsPlace()
{
    constexpr std::size_t kPerHugePage = engine::MappedMemory::kHugePageBytes / sizeof(T);
    constexpr std::size_t kValues = 3 * kPerHugePage + 5;
    const auto of = [](std::size_t i) {
        T made{};
        made.value = std::uint32_t(i * 7 + 1);
        return made;
    };
    engine::MappedArray<T> values;
    std::vector<const T*> places;
    for (std::size_t i = 0; i < kValues; ++i) {
        values.PushBack(of(i));
        ASSERT_EQ(values.Back().value, std::uint32_t(i * 7 + 1)) << i;
        places.push_back(&values.Back());
    }
    ASSERT_EQ(values.Size(), kValues);
    for (std::size_t i = 0; i < kValues; ++i) {
        ASSERT_EQ(values[i].value, std::uint32_t(i * 7 + 1)) << i;
        ASSERT_EQ(&values[i], places[i]) << i;
    }
    values.Clear();
    EXPECT_EQ(values.Size(), 0u);
    values.PushBack(of(9));
    EXPECT_EQ(values[0].value, of(9).value);
}

struct NarrowValue {
    std::uint32_t value;
};
struct WideValue {
    std::uint32_t value;
    std::uint32_t pad[3];
};

TEST(MappedArrayTest, EveryValueIsReadBackByItsIndexAcrossSmallAndHugeBlocks)
{
    ExpectEveryValueInItsPlace<NarrowValue>();
    ExpectEveryValueInItsPlace<WideValue>();
}

TEST(IdIndexTest, EveryKeyFindsItsOwnEntryThroughGrowthAndEntriesStayPut)
{
    engine::IdIndex index;
    EXPECT_EQ(engine::IdIndexProbe::Find(index, QStringLiteral("a")), nullptr);
    std::vector<engine::IdEntry*> made;
    constexpr int kKeys = 50000;  // many growths from the first few slots
    for (int i = 0; i < kKeys; ++i) {
        engine::IdEntry& entry = index.Entry(QStringLiteral("id%1").arg(i));
        EXPECT_EQ(entry.row, 0);
        entry.row = i + 1;
        made.push_back(&entry);
    }
    index.Reserve(4 * kKeys);
    EXPECT_EQ(index.Size(), std::size_t(kKeys));
    for (int i = 0; i < kKeys; ++i) {
        const QString key = QStringLiteral("id%1").arg(i);
        ASSERT_EQ(engine::IdIndexProbe::Find(index, key), made[std::size_t(i)]) << i;
        EXPECT_EQ(&index.Entry(key), made[std::size_t(i)]);
        EXPECT_EQ(made[std::size_t(i)]->row, i + 1);
    }
    EXPECT_EQ(index.Size(), std::size_t(kKeys));
    for (const char* absent : {"", "id", "id50000", "ID1", "id1 "})
        EXPECT_EQ(engine::IdIndexProbe::Find(index, QString::fromLatin1(absent)), nullptr) << absent;
    index.Clear();
    EXPECT_EQ(engine::IdIndexProbe::Find(index, QStringLiteral("id1")), nullptr);
    EXPECT_EQ(index.Entry(QStringLiteral("id1")).row, 0);
}

TEST(IdIndexTest, KeysOfEveryShapeAreKeptWholeAndApart)
{
    // Keys are packed one after another in blocks: an empty one, one longer than a 16-bit length,
    // one larger than a block, characters beyond Latin-1, and keys that differ only at the end.
    const QString longest(1 << 21, QLatin1Char('x'));
    const QStringList keys = {QString(),
                              QString(70000, QLatin1Char('a')),
                              QString(70000, QLatin1Char('a')) + QLatin1Char('b'),
                              longest,
                              longest.left(longest.size() - 1) + QLatin1Char('y'),
                              QStringLiteral("\u0130stanbul \u65e5\u672c"),
                              QStringLiteral("\U0001F600"),
                              QStringLiteral("P000000001"),
                              QStringLiteral("P000000002")};
    engine::IdIndex index;
    for (qsizetype i = 0; i < keys.size(); ++i)
        index.Entry(keys[i]).row = i + 1;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const engine::IdEntry* const found = engine::IdIndexProbe::Find(index, keys[i]);
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(found->row, i + 1) << i;
        EXPECT_FALSE(found->taken);
    }
    EXPECT_EQ(engine::IdIndexProbe::Find(index, QString(70000, QLatin1Char('a')) + QLatin1Char('c')), nullptr);
    EXPECT_EQ(engine::IdIndexProbe::Find(index, longest.left(longest.size() - 1)), nullptr);

    // The taken mark and the row are kept apart, up to the largest row.
    engine::IdEntry& entry = index.Entry(QStringLiteral("P000000002"));
    entry.taken = true;
    entry.row = (std::int64_t(1) << 62) - 1;
    EXPECT_TRUE(engine::IdIndexProbe::Find(index, QStringLiteral("P000000002"))->taken);
    EXPECT_EQ(engine::IdIndexProbe::Find(index, QStringLiteral("P000000002"))->row, (std::int64_t(1) << 62) - 1);
    EXPECT_FALSE(engine::IdIndexProbe::Find(index, QStringLiteral("P000000001"))->taken);
}

TEST(IdIndexTest, IdsThatDifferInADigitOrTwoSpreadOverTheTable)
{
    // Numbered ids of every length the digits reach, each differing from the next in its last
    // characters: their hashes' low bits (the slot) must fall as a random draw's would, not crowd.
    constexpr int kKeys = 1 << 16;
    constexpr std::size_t kSlots = std::size_t(1) << 17;
    for (const char* form : {"P%1", "ID-%1-X", "%1", "Customer number %1"}) {
        SCOPED_TRACE(form);
        std::vector<bool> used(kSlots);
        std::size_t distinct = 0;
        for (int i = 0; i < kKeys; ++i) {
            const std::size_t slot = engine::IdKey(QString::fromLatin1(form).arg(i, 8, 10, QLatin1Char('0'))).hash & (kSlots - 1);
            distinct += used[slot] ? 0 : 1;
            used[slot] = true;
        }
        // A random draw of kKeys slots among kSlots leaves about kSlots * (1 - e^-0.5) distinct.
        EXPECT_GT(double(distinct), 0.95 * double(kSlots) * (1.0 - std::exp(-0.5)));
    }
}

TEST(IdIndexTest, KeysWhoseHashesShareATagAreToldApartByTheirText)
{
    // A slot keeps the high half of its key's hash as a tag: keys are made here to share the
    // tag and the slot, so only their texts tell them apart.
    const struct {
        const char* name;
        std::size_t bitsApart;  // of the second key's hash from the first's
    } cases[] = {
        {"the same hash", 0},
        {"the same tag and slot, other bits apart", std::size_t(1) << 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::IdIndex index;
        engine::IdKey first(QStringLiteral("P000000001"));
        engine::IdKey second(QStringLiteral("P000000002"));
        second.hash = first.hash ^ c.bitsApart;
        const engine::IdKey firstAgain = first;
        const engine::IdKey secondAgain = second;
        index.Entry(first).row = 1;
        EXPECT_EQ(index.Entry(second).row, 0) << "the second key was given the first's entry";
        index.Entry(secondAgain).row = 2;
        EXPECT_EQ(index.Size(), 2U);
        EXPECT_EQ(index.Entry(firstAgain).row, 1);
        EXPECT_EQ(index.Entry(secondAgain).row, 2);
    }
}

TEST(IdIndexTest, AKeyEndingAtABlocksLastByteStaysInItsBlock)
{
    // Each key takes its head (length and form) and its bytes, a byte a character of plain ASCII:
    // after a first key that leaves room for a key of ten, a key of ten ends at the block's last
    // byte; one longer starts the next block.
    constexpr std::size_t kBlock = engine::IdIndex::kKeyBlockBytes;
    constexpr qsizetype kHead = qsizetype(engine::IdIndex::kKeyHeadBytes);
    constexpr qsizetype kRoom = 10;
    const QString first(qsizetype(kBlock) - kHead - (kHead + kRoom), QLatin1Char('f'));
    const struct {
        const char* name;
        QStringList keys;
        std::size_t blocks;
    } cases[] = {
        {"one byte to spare", {first, QString(kRoom - 1, QLatin1Char('a'))}, 1},
        {"ending at the last byte", {first, QString(kRoom, QLatin1Char('a'))}, 1},
        {"one byte past it", {first, QString(kRoom + 1, QLatin1Char('a'))}, 2},
        {"its bytes to the last, its head past it", {first, QString(kRoom + kHead, QLatin1Char('a'))}, 2},
        {"the next key after the last byte", {first, QString(kRoom, QLatin1Char('a')), QStringLiteral("z")}, 2},
        {"one key filling a block", {QString(qsizetype(kBlock) - kHead, QLatin1Char('x'))}, 1},
        {"one key larger than a block, then another",
         {QString(qsizetype(kBlock) - 1, QLatin1Char('x')), QStringLiteral("z")},
         2},
        {"wide keys of two bytes a character",
         {QString(qsizetype(kBlock) / 4, QChar(0x65E5)), QString(qsizetype(kBlock) / 4, QChar(0x65E6))},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::IdIndex index;
        for (qsizetype i = 0; i < c.keys.size(); ++i)
            index.Entry(c.keys[i]).row = i + 1;
        EXPECT_EQ(engine::IdIndexProbe::KeyBlocks(index), c.blocks);
        for (qsizetype i = 0; i < c.keys.size(); ++i) {
            const engine::IdEntry* const found = engine::IdIndexProbe::Find(index, c.keys[i]);
            ASSERT_NE(found, nullptr) << i;
            EXPECT_EQ(found->row, i + 1) << i;
            EXPECT_EQ(engine::IdIndexProbe::Find(index, c.keys[i].chopped(1)), nullptr) << i;
        }
    }
}

TEST(IdIndexTest, AKeyIsOneWhicheverWayItIsMadeAndKeysOfTheSameBytesInOtherFormsAreApart)
{
    // A plain ASCII id given as its bytes, as a text, or as a key text packed with others is one
    // key, and so is a text whose folding is plain ASCII (the Kelvin sign folds to "k"); a key
    // beyond ASCII is kept as its UTF-16 units, which may be the very bytes of another,
    // ASCII key ("a\x01" and U+0161 are both the bytes 61 01): the two stay apart.
    engine::IdIndex index;
    engine::PackedIdKeys packed;
    EXPECT_TRUE(packed.AddIfAscii("P0001 Ab  "));
    // A text beyond ASCII, given as UTF-8, is no key of its bytes.
    EXPECT_FALSE(packed.AddIfAscii("caf\xC3\xA9"));
    EXPECT_FALSE(packed.AddIfAscii("long text then \xC3\xA9 and more"));
    packed.Add(QStringLiteral("p0001 ab"));
    packed.Add(engine::FilterKey(QStringLiteral("ABC\u212A")));
    packed.AddIfAscii(std::string_view("a\x01", 2));
    packed.Add(QStringLiteral("\u0161"));
    // Every ASCII character, each lowered (or not) as the text's folding does it.
    std::string every;
    for (char c = 1; c > 0; ++c)
        every += c;
    packed.AddIfAscii(every);
    packed.Add(engine::FilterKey(QString::fromLatin1(every)));
    ASSERT_EQ(packed.Size(), 7U);
    std::vector<engine::IdEntry*> entries;
    index.EntriesInTurn(packed, [&](std::size_t, engine::IdEntry& entry) { entries.push_back(&entry); });
    EXPECT_EQ(entries[0], entries[1]);
    EXPECT_EQ(entries[0], engine::IdIndexProbe::Find(index, QStringLiteral("p0001 ab")));
    EXPECT_EQ(entries[2], engine::IdIndexProbe::Find(index, QStringLiteral("abck")));
    EXPECT_NE(entries[3], entries[4]);
    EXPECT_EQ(entries[4], engine::IdIndexProbe::Find(index, QStringLiteral("\u0161")));
    EXPECT_EQ(entries[5], entries[6]);
    EXPECT_EQ(index.Size(), 5U);
}

TEST(IdIndexTest, AnAsciiIdOfAnyLengthAroundTheGroupsIsOneKeyInAnyCaseAndApartFromItsNeighbours)
{
    // A plain ASCII id is lowered and hashed from its bytes a group of eight at a time, the last
    // group read as the one ending with the id: ids of every length to past three groups, in mixed
    // case and with trailing blanks, must be the very keys their texts make, and ids that differ
    // only in their first or last character, or by a character more or less, stay apart.
    const std::string letters = "AbCdEfGhIjKlMnOpQrStUvWxYz0123456789";
    for (std::size_t length = 0; length <= 26; ++length) {
        SCOPED_TRACE(length);
        const std::string id = letters.substr(0, length);
        const QString text = QString::fromLatin1(id);
        std::string other = id;
        if (length > 0)
            other.back() = other.back() == 'z' ? 'y' : 'z';
        std::string firstOther = id;
        if (length > 0)
            firstOther.front() = '#';
        engine::PackedIdKeys packed;
        ASSERT_TRUE(packed.AddIfAscii(id + "   "));
        ASSERT_TRUE(packed.AddIfAscii(QString(text).toUpper().toStdString()));
        ASSERT_TRUE(packed.AddIfAscii(other));
        ASSERT_TRUE(packed.AddIfAscii(firstOther));
        ASSERT_TRUE(packed.AddIfAscii(id + "x"));
        // An accent in the id's last group, or its only one, makes no key of its bytes.
        EXPECT_FALSE(packed.AddIfAscii(id + "\xC3\xA9"));
        engine::IdIndex index;
        std::vector<engine::IdEntry*> entries;
        index.EntriesInTurn(packed, [&](std::size_t, engine::IdEntry& entry) { entries.push_back(&entry); });
        ASSERT_EQ(entries.size(), 5U);
        EXPECT_EQ(entries[0], engine::IdIndexProbe::Find(index, engine::FilterKey(text)));
        EXPECT_EQ(entries[1], entries[0]);
        EXPECT_EQ(index.Size(), length == 0 ? 2U : 4U);
        if (length > 0) {
            EXPECT_NE(entries[2], entries[0]);
            EXPECT_EQ(entries[2], engine::IdIndexProbe::Find(index, engine::FilterKey(QString::fromLatin1(other))));
            EXPECT_NE(entries[3], entries[0]);
            EXPECT_EQ(entries[3],
                      engine::IdIndexProbe::Find(index, engine::FilterKey(QString::fromLatin1(firstOther))));
        }
        EXPECT_EQ(entries[4], engine::IdIndexProbe::Find(index, engine::FilterKey(text + QLatin1Char('x'))));
    }
}

TEST(FilterKeyTest, AKeyIsTheTextWithoutTrailingBlanksCaseFolded)
{
    QStringList texts = {"", "   ", " Lead", "MiXeD 12  ", "Stra\u00dfe", "\u0130stanbul", "caf\u00c9 ", "ABC\u212A"};
    QString every;
    for (char16_t c = 1; c < 0x80; ++c)
        every.append(QChar(c));
    texts << every;
    for (const QString& text : std::as_const(texts)) {
        QString stem = text;
        while (stem.endsWith(u' '))
            stem.chop(1);
        EXPECT_EQ(engine::FilterKey(text), stem.toCaseFolded()) << text.toStdString();
        QString shared = text;  // made in its own memory, leaving the text it shares as it was
        EXPECT_EQ(engine::FilterKey(std::move(shared)), stem.toCaseFolded()) << text.toStdString();
        EXPECT_EQ(engine::FilterKey(QString(text.constData(), text.size())), stem.toCaseFolded());
        // Added after other keys, the keys before it kept as they were.
        QString keys = QStringLiteral("K1");
        engine::AppendFilterKey(keys, text);
        EXPECT_EQ(keys, QStringLiteral("K1") + stem.toCaseFolded()) << text.toStdString();
    }
}

// The entry of an id key, made when missing, looked up as the import looks up a line's id.
engine::IdEntry& EntryOf(StagingSets& sets, QString key)
{
    engine::IdKey keys[] = {engine::IdKey(std::move(key))};
    engine::IdEntry* found = nullptr;
    sets.EntriesInTurn(keys, [&](std::size_t, engine::IdEntry& entry) { found = &entry; });
    return *found;
}

// Whether some stored row holds the id of this key.
bool HasId(StagingSets& sets, QString key)
{
    return EntryOf(sets, std::move(key)).row != 0;
}

class StagingSetsTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        ExecuteStaging(QStringLiteral(
            "CREATE TABLE students (REFID C(38) NOT NULL PRIMARY KEY, sid C(6), school C(4), name C(20))"));
        ExecuteStaging(QStringLiteral("INSERT INTO students VALUES ('R1', 'S1', 'A', 'Ann'), ('R2', 'S2', 'A', "
                                      "'Bob'), ('R3', 'S1', 'B', 'Cy'), ('R4', 'S1', 'A', 'Twin'), ('R5', NULL, 'C', 'Nil')"));
        // Every row the store updates from here on, whoever writes it, is counted.
        const PlainDatabase file(StagingDatabase());
        ASSERT_EQ(file.Rows(QStringLiteral("CREATE TABLE updated_rows (refid TEXT)")), QStringList());
        ASSERT_EQ(file.Rows(QStringLiteral("CREATE TRIGGER counted AFTER UPDATE ON students "
                                           "BEGIN INSERT INTO updated_rows VALUES (new.refid); END")),
                  QStringList());
    }

    // How many rows the store has updated since the set-up.
    int UpdatedRows() const
    {
        return PlainDatabase(StagingDatabase()).Value(QStringLiteral("SELECT COUNT(*) FROM updated_rows")).toInt();
    }

    QStringList Table() const
    {
        return Rows(*QueryStaging(QStringLiteral("SELECT * FROM students ORDER BY refid")),
                    {"refid", "sid", "school", "name"});
    }
};

TEST_F(StagingSetsTest, IdsAreFoundAsTheFilterFindsThem)
{
    for (const bool updates : {true, false}) {
        SCOPED_TRACE(updates ? "ids from the update set" : "ids read alone");
        StagingSets sets(QStringLiteral("STUDENTS"), {"SID", "school"}, {true, updates});
        const struct {
            const char* name;
            QStringList id;
            bool found;
        } cases[] = {
            {"both parts", {"S1", "B"}, true},
            {"other letter case", {"s2", "a"}, true},
            {"trailing blanks", {"S2  ", "A"}, true},
            {"parts of two rows", {"S2", "B"}, false},
            {"parts run together", {"S1B", ""}, false},
            {"an empty part against a Null", {"", "C"}, false},
        };
        for (const auto& c : cases)
            EXPECT_EQ(HasId(sets, engine::FilterKey(c.id)), c.found) << c.name;
        EXPECT_EQ(sets.Changes() != nullptr, updates);
    }
}

TEST_F(StagingSetsTest, AnIdOfOneColumnIsFoundInAnyLetterCaseAndAlphabet)
{
    ExecuteStaging(QStringLiteral("INSERT INTO students VALUES ('R6', 'ÉCOLE', 'D', 'Accent'), ('R7', '', 'D', 'Blank')"));
    StagingSets sets(QStringLiteral("STUDENTS"), {"SID"}, {true, true});
    const struct {
        const char* id;
        bool found;
    } cases[] = {{"s1", true}, {"S2", true}, {"école", true}, {"ÉCOLE  ", true}, {"", true}, {"S3", false}};
    for (const auto& c : cases)
        EXPECT_EQ(HasId(sets, engine::FilterKey(QString::fromUtf8(c.id))), c.found) << c.id;
}

// Begins a change of the stored row of an id that sets its name; false when no row holds the id.
bool Rename(StagingSets& sets, const QString& key, const QString& name)
{
    adodb::CellRows* const rows = sets.BeginChange(EntryOf(sets, key).row);
    if (!rows)
        return false;
    rows->SetValue(adodb::ColumnIndexOf(rows->Columns(), QStringLiteral("name")), name);
    return true;
}

TEST_F(StagingSetsTest, TheFirstRowOfAnIdIsUpdatedAndBothSetsAreWritten)
{
    StagingSets sets(QStringLiteral("students"), {"sid", "school"}, {});
    EXPECT_FALSE(Rename(sets, engine::FilterKey({"S9", "A"}), QStringLiteral("Nobody")));
    EXPECT_TRUE(Rename(sets, engine::FilterKey({"S1", "A"}), QStringLiteral("Anne")));
    EXPECT_EQ(sets.Changes()->Count(), 1u);
    adodb::CellRows& add = *sets.NewRows();
    add.AddRow();
    add.SetValue(adodb::ColumnIndexOf(add.Columns(), QStringLiteral("refid")), QStringLiteral("R6"));
    add.SetText(adodb::ColumnIndexOf(add.Columns(), QStringLiteral("sid")), QStringLiteral("S5"));
    EXPECT_TRUE(sets.SaveChanges());
    EXPECT_TRUE(sets.SaveNewRows());
    EXPECT_EQ(UpdatedRows(), 1);
    EXPECT_EQ(Table(),
              (QStringList{"R1|S1|A|Anne", "R2|S2|A|Bob", "R3|S1|B|Cy", "R4|S1|A|Twin", "R5||C|Nil", "R6|S5||"}));
}

TEST_F(StagingSetsTest, AnIdEntryTellsItsRowAndWhetherALineTookIt)
{
    StagingSets sets(QStringLiteral("students"), {"sid"}, {});
    StagingSets::IdEntry& stored = EntryOf(sets, engine::FilterKey(QStringLiteral("s2")));
    EXPECT_FALSE(stored.taken);
    EXPECT_NE(stored.row, 0);
    stored.taken = true;
    EXPECT_TRUE(EntryOf(sets, engine::FilterKey(QStringLiteral("S2 "))).taken);

    // An id no row holds gets an entry of its own, and is still no id of the table.
    StagingSets::IdEntry& added = EntryOf(sets, engine::FilterKey(QStringLiteral("S7")));
    EXPECT_EQ(added.row, 0);
    EXPECT_EQ(sets.BeginChange(added.row), nullptr);
    added.taken = true;
    sets.ReserveIds(1000, 1000);  // the entries stay where they are
    EXPECT_TRUE(added.taken && stored.taken);
    EXPECT_TRUE(EntryOf(sets, engine::FilterKey(QStringLiteral("s7"))).taken);
    EXPECT_FALSE(HasId(sets, engine::FilterKey(QStringLiteral("S7"))));
    if (!testsupport::kAddressSanitizer) {
        // Room foretold beyond any memory is only not set aside: the index keeps its entries
        // and grows as ids come.
        ASSERT_NO_THROW(sets.ReserveIds(2000, std::size_t(1) << 58));
        EXPECT_TRUE(EntryOf(sets, engine::FilterKey(QStringLiteral("S7"))).taken);
        for (int i = 0; i < 5000; ++i)
            EntryOf(sets, engine::FilterKey(QStringLiteral("N%1").arg(i))).taken = true;
        EXPECT_TRUE(EntryOf(sets, engine::FilterKey(QStringLiteral("N4999"))).taken);
        EXPECT_TRUE(added.taken && stored.taken);
    }
}

TEST_F(StagingSetsTest, AmongManyRowsEachIdFindsItsFirstRow)
{
    // Enough rows that the index looks ids up well ahead of their turn: a repeated id must still
    // find its first row, however far apart the repeats stand, and a Null id none.
    QStringList values;
    for (int i = 6; i <= 60; ++i) {
        const QString sid = i % 16 == 3 || i == 22 ? QStringLiteral("'DUP'") : i % 7 == 0 ? QStringLiteral("NULL")
                                                                                : QStringLiteral("'T%1'").arg(i);
        values << QStringLiteral("('R%1', %2, 'A', 'n%1')").arg(i).arg(sid);
    }
    ExecuteStaging(QStringLiteral("INSERT INTO students VALUES ") + values.join(QLatin1Char(',')));
    StagingSets sets(QStringLiteral("students"), {"sid"}, {});
    for (const char* id : {"dup", "S1", "t60"})
        EXPECT_TRUE(Rename(sets, engine::FilterKey(QString::fromLatin1(id)), QStringLiteral("hit ") + id)) << id;
    EXPECT_FALSE(Rename(sets, engine::FilterKey(QStringLiteral("T14")), QStringLiteral("hit")));  // a Null id
    EXPECT_TRUE(sets.SaveChanges());
    EXPECT_EQ(Rows(*QueryStaging(QStringLiteral("SELECT refid, name FROM students WHERE name LIKE 'hit%' ORDER BY "
                                                "name")),
                   {"refid", "name"}),
              (QStringList{"R1|hit S1", "R19|hit dup", "R60|hit t60"}));  // DUP also on rows 22, 35 and 51
    int found = 0;
    for (int i = 6; i <= 60; ++i)
        found += HasId(sets, engine::FilterKey(QStringLiteral("T%1").arg(i))) ? 1 : 0;
    EXPECT_EQ(found, 55 - 4 - 7);  // less the rows of DUP and the Nulls
}

TEST_F(StagingSetsTest, ChangesAreComparedAndWrittenAPartAtATime)
{
    // Rows stored under row ids of every sign, out of their order of insertion: the first row of
    // an id is the one stored first, and each is still changed by its own id.
    ExecuteStaging(QStringLiteral("INSERT INTO students (rowid, refid, sid, school, name) VALUES "
                                  "(-7, 'R7', 'S7', 'A', 'Neg'), (0, 'R8', 'S8', 'A', 'Zero'), "
                                  "(-9, 'R9', 'S2', 'A', 'Bob before')"));
    StagingSets sets(QStringLiteral("students"), {"sid"}, {});
    const auto rename = [&](const char* id, const char* name) {
        EXPECT_TRUE(Rename(sets, engine::FilterKey(QString::fromLatin1(id)), QString::fromLatin1(name))) << id;
    };
    rename("S7", "Seven");
    rename("S2", "Two");
    rename("S8", "Zero   ");  // the same text: trailing blanks are no difference in a fixed-length column
    // A change withdrawn before its row was ended is not written.
    adodb::CellRows* const withdrawn = sets.BeginChange(EntryOf(sets, engine::FilterKey(QStringLiteral("S1"))).row);
    ASSERT_NE(withdrawn, nullptr);
    withdrawn->SetValue(adodb::ColumnIndexOf(withdrawn->Columns(), QStringLiteral("name")),
                        QStringLiteral("Withdrawn"));
    sets.CancelChange();
    EXPECT_TRUE(sets.WriteChangesSoFar());
    EXPECT_EQ(UpdatedRows(), 2);
    EXPECT_EQ(sets.Changes()->Count(), 0u);
    EXPECT_FALSE(sets.WriteChangesSoFar());
    rename("S1", "One");
    EXPECT_TRUE(sets.SaveChanges());
    EXPECT_EQ(UpdatedRows(), 3);
    EXPECT_EQ(Table(), (QStringList{"R1|S1|A|One", "R2|S2|A|Bob", "R3|S1|B|Cy", "R4|S1|A|Twin", "R5||C|Nil",
                                    "R7|S7|A|Seven", "R8|S8|A|Zero", "R9|S2|A|Two"}));

    // A row taken away after its id was read is no row to change in silence, whether its new
    // values differ or not.
    ExecuteStaging(QStringLiteral("DELETE FROM students WHERE refid = 'R8'"));
    for (const char* name : {"Zero", "Other"}) {
        ExecuteStaging(QStringLiteral("INSERT INTO students (rowid, refid, sid, school, name) VALUES "
                                      "(0, 'R8', 'S8', 'A', 'Zero')"));
        StagingSets again(QStringLiteral("students"), {"sid"}, {});
        EXPECT_TRUE(Rename(again, engine::FilterKey(QStringLiteral("S8")), QString::fromLatin1(name)));
        ExecuteStaging(QStringLiteral("DELETE FROM students WHERE refid = 'R8'"));
        EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { again.WriteChangesSoFar(); }), com::errors::RowNotLocated)
            << name;
    }
}

TEST_F(StagingSetsTest, AValueStoredPaddedByAnotherToolIsNotChangedByTheSameTextUnpadded)
{
    // Another tool may store a fixed-length text padded to its width, as FoxPro itself does;
    // the layer's own writes never do. The change compares as the column compares: trailing
    // blanks are no difference, so the row is neither written nor counted, and keeps its bytes.
    const PlainDatabase file(StagingDatabase());
    const QByteArray padded = "Bob" + QByteArray(17, ' ');  // as wide as the column
    const QString storedName = QStringLiteral("SELECT name FROM students WHERE refid = 'R2'");
    const QString pad = QStringLiteral("UPDATE students SET name = '%1' WHERE refid = 'R2'").arg(QLatin1String(padded));
    ASSERT_EQ(file.Rows(pad), QStringList());
    ASSERT_EQ(file.Bytes(storedName), padded);
    const int updatedBefore = UpdatedRows();
    {
        StagingSets sets(QStringLiteral("students"), {"sid"}, {});
        EXPECT_TRUE(Rename(sets, engine::FilterKey(QStringLiteral("S2")), QStringLiteral("Bob")));
        EXPECT_TRUE(sets.SaveChanges());
        EXPECT_EQ(UpdatedRows(), updatedBefore) << "the same name, unpadded, was written as a change";
    }
    EXPECT_EQ(file.Bytes(storedName), padded) << "the row was written with the name it already held";

    // A name that differs is written.
    StagingSets sets(QStringLiteral("students"), {"sid"}, {});
    EXPECT_TRUE(Rename(sets, engine::FilterKey(QStringLiteral("S2")), QStringLiteral("Bobby")));
    EXPECT_TRUE(sets.SaveChanges());
    EXPECT_EQ(UpdatedRows(), updatedBefore + 1);
    EXPECT_EQ(file.Bytes(storedName), QByteArray("Bobby"));
}

TEST_F(StagingSetsTest, RowsInRunsAndAloneAreFoundExactly)
{
    // Changes that write nothing are checked for their rows, asked for by runs of rows side by
    // side and rows alone: every row is found, and a row missing anywhere is told.
    QStringList values;
    for (int i = 6; i <= 400; ++i)
        values << QStringLiteral("('R%1', 'T%1', 'A', 'n%1')").arg(i);
    ExecuteStaging(QStringLiteral("INSERT INTO students VALUES ") + values.join(QLatin1Char(',')));
    std::vector<int> wanted;
    for (int run = 0; run < 30; ++run)
        for (int i = 0; i < 3 + run % 3; ++i)
            wanted.push_back(10 + run * 12 + i);
    for (const int alone : {7, 9, 399})
        wanted.push_back(alone);
    const auto sameNames = [&](StagingSets& sets) {
        for (const int i : wanted)
            Rename(sets, engine::FilterKey(QStringLiteral("T%1").arg(i)), QStringLiteral("n%1").arg(i));
    };
    StagingSets sets(QStringLiteral("students"), {"sid"}, {});
    sameNames(sets);
    EXPECT_TRUE(sets.WriteChangesSoFar());
    EXPECT_EQ(UpdatedRows(), 0);
    for (const int gone : {11 /* in a run of three */, 24 /* in a run of four */, 399 /* alone */}) {
        StagingSets missing(QStringLiteral("students"), {"sid"}, {});
        sameNames(missing);
        ExecuteStaging(QStringLiteral("DELETE FROM students WHERE sid = 'T%1'").arg(gone));
        EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { missing.WriteChangesSoFar(); }), com::errors::RowNotLocated)
            << gone;
        ExecuteStaging(QStringLiteral("INSERT INTO students VALUES ('R%1', 'T%1', 'A', 'n%1')").arg(gone));
    }
}

TEST_F(StagingSetsTest, NewRowsAreWrittenAPartAtATimeAndAPartRefusedLeavesNothingForTheNext)
{
    StagingSets sets(QStringLiteral("students"), {"sid"}, {});
    adodb::CellRows& add = *sets.NewRows();
    const int refid = adodb::ColumnIndexOf(add.Columns(), QStringLiteral("refid"));
    const int sid = adodb::ColumnIndexOf(add.Columns(), QStringLiteral("sid"));
    const auto part = [&](QStringList refids) {
        add.Clear();
        for (const QString& id : refids) {
            add.AddRow();
            add.SetText(refid, id);
            add.SetText(sid, QStringLiteral("N") + id);
        }
    };
    part({"R6", "R7"});
    EXPECT_TRUE(sets.WriteNewRowsSoFar());
    EXPECT_EQ(add.Count(), 0u);
    EXPECT_FALSE(sets.WriteNewRowsSoFar());
    // A part the store refuses (an id stored already) raises and stays held; the part after it
    // writes its own rows alone.
    part({"R8", "R1"});
    EXPECT_NE(testsupport::errorNumberRaisedBy([&] { sets.WriteNewRowsSoFar(); }), 0);
    EXPECT_EQ(add.Count(), 2u);
    part({"R9"});
    EXPECT_TRUE(sets.WriteNewRowsSoFar());
    EXPECT_EQ(Table(), (QStringList{"R1|S1|A|Ann", "R2|S2|A|Bob", "R3|S1|B|Cy", "R4|S1|A|Twin", "R5||C|Nil",
                                    "R6|NR6||", "R7|NR7||", "R9|NR9||"}));
}

TEST_F(StagingSetsTest, WritesNotTakenAreNeitherHeldNorWritten)
{
    // Each write taken alone, neither and both: a line's change of a stored row and its new row
    // are held, and land, only where their write is taken; ids are found either way.
    const struct {
        const char* name;
        StagingSets::Writes writes;
    } cases[] = {
        {"neither", {false, false}},
        {"new rows alone", {true, false}},
        {"changes alone", {false, true}},
        {"both", {true, true}},
    };
    const QStringList stored = Table();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int updatedBefore = UpdatedRows();
        {
            StagingSets sets(QStringLiteral("students"), {"sid"}, c.writes);
            EXPECT_TRUE(HasId(sets, engine::FilterKey(QStringLiteral("S2"))));
            EXPECT_EQ(Rename(sets, engine::FilterKey(QStringLiteral("S2")), QStringLiteral("Robert")),
                      c.writes.updates);
            EXPECT_EQ(sets.Changes() != nullptr, c.writes.updates);
            EXPECT_EQ(sets.NewRows() != nullptr, c.writes.adds);
            if (adodb::CellRows* const add = sets.NewRows()) {
                add->AddRow();
                add->SetValue(adodb::ColumnIndexOf(add->Columns(), QStringLiteral("refid")), QStringLiteral("R6"));
                add->SetText(adodb::ColumnIndexOf(add->Columns(), QStringLiteral("sid")), QStringLiteral("S6"));
            }
            EXPECT_TRUE(sets.SaveChanges());
            EXPECT_TRUE(sets.SaveNewRows());
        }
        QStringList expected = stored;
        if (c.writes.updates)
            expected[1] = QStringLiteral("R2|S2|A|Robert");
        if (c.writes.adds)
            expected << QStringLiteral("R6|S6||");
        EXPECT_EQ(Table(), expected);
        EXPECT_EQ(UpdatedRows() - updatedBefore, c.writes.updates ? 1 : 0);
        ExecuteStaging(QStringLiteral("UPDATE students SET name = 'Bob' WHERE refid = 'R2'"));
        ExecuteStaging(QStringLiteral("DELETE FROM students WHERE refid = 'R6'"));
    }
}

TEST_F(StagingSetsTest, NamesTheCatalogLacksRaiseBeforeAnyRead)
{
    const struct {
        const char* name;
        const char* table;
        QStringList ids;
        std::int32_t number;
    } cases[] = {
        {"missing table", "teachers", {"sid"}, com::errors::NoSuchTable},
        {"missing id column", "students", {"sid", "grade"}, com::errors::ItemNotFound},
        {"SQL as an id column", "students", {"sid FROM students; --"}, com::errors::ItemNotFound},
    };
    for (const auto& c : cases)
        EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { StagingSets(QString::fromUtf8(c.table), c.ids, {}); }),
                  c.number)
            << c.name;
    EXPECT_EQ(Table().size(), 5);
}

}  // namespace
}  // namespace enginetest

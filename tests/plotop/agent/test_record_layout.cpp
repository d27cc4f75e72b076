// The record is read by two programs built apart: its size and every offset
// are part of the contract, not of the compiler's choices.
#include "plotop/PlotoperatorAgentData.h"
#include "plotop/PlotoperatorIpc.h"

#include <gtest/gtest.h>
#include <cstddef>
#include <cstring>

using namespace tw;

TEST(RecordLayout, SizeAndOffsets)
{
    EXPECT_EQ(sizeof(TPlotoperatorAgentDataRec), 1871u);
    struct Field {
        const char* name;
        std::size_t offset, size, expectedOffset, expectedSize;
    };
    const Field fields[] = {
        {"Action", offsetof(TPlotoperatorAgentDataRec, Action), sizeof(TPlotoperatorAgentDataRec::Action), 0, 1},
        {"ActionResult", offsetof(TPlotoperatorAgentDataRec, ActionResult), sizeof(TPlotoperatorAgentDataRec::ActionResult), 1, 1},
        {"MakeGraphTimeout", offsetof(TPlotoperatorAgentDataRec, MakeGraphTimeout), sizeof(TPlotoperatorAgentDataRec::MakeGraphTimeout), 2, 4},
        {"MemoryUsage", offsetof(TPlotoperatorAgentDataRec, MemoryUsage), sizeof(TPlotoperatorAgentDataRec::MemoryUsage), 6, 4},
        {"MemoryUsageGrowth", offsetof(TPlotoperatorAgentDataRec, MemoryUsageGrowth), sizeof(TPlotoperatorAgentDataRec::MemoryUsageGrowth), 10, 8},
        {"MakeGraphCount", offsetof(TPlotoperatorAgentDataRec, MakeGraphCount), sizeof(TPlotoperatorAgentDataRec::MakeGraphCount), 18, 4},
        {"LayoutEngine", offsetof(TPlotoperatorAgentDataRec, LayoutEngine), sizeof(TPlotoperatorAgentDataRec::LayoutEngine), 22, 11},
        {"RenderEngine", offsetof(TPlotoperatorAgentDataRec, RenderEngine), sizeof(TPlotoperatorAgentDataRec::RenderEngine), 33, 11},
        {"DotFileName", offsetof(TPlotoperatorAgentDataRec, DotFileName), sizeof(TPlotoperatorAgentDataRec::DotFileName), 44, 522},
        {"TargetFileName", offsetof(TPlotoperatorAgentDataRec, TargetFileName), sizeof(TPlotoperatorAgentDataRec::TargetFileName), 566, 522},
        {"MapFileName", offsetof(TPlotoperatorAgentDataRec, MapFileName), sizeof(TPlotoperatorAgentDataRec::MapFileName), 1088, 522},
        {"ErrorMessage", offsetof(TPlotoperatorAgentDataRec, ErrorMessage), sizeof(TPlotoperatorAgentDataRec::ErrorMessage), 1610, 261},
    };
    std::size_t end = 0;
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.offset, f.expectedOffset);
        EXPECT_EQ(f.size, f.expectedSize);
        EXPECT_EQ(f.offset, end) << "gap before the field";
        end = f.offset + f.size;
    }
    EXPECT_EQ(end, 1871u);
}

TEST(RecordLayout, BytesAreLittleEndianAndUnaligned)
{
    unsigned char raw[1871] = {};
    auto* rec = reinterpret_cast<TPlotoperatorAgentDataRec*>(raw);
    rec->MakeGraphTimeout = 0x01020304u;
    rec->MemoryUsageGrowth = 1.0;
    EXPECT_EQ(raw[2], 0x04);
    EXPECT_EQ(raw[5], 0x01);
    const unsigned char one[8] = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
    EXPECT_EQ(std::memcmp(raw + 10, one, 8), 0);
}

TEST(RecordLayout, FieldsKeepTheirLimits)
{
    TPlotoperatorAgentDataRec rec{};
    std::memset(&rec, 0x55, sizeof rec);
    const std::u16string name260(260, u'x');
    ASSERT_TRUE(WriteFileNameField(rec.TargetFileName, name260));
    EXPECT_EQ(rec.TargetFileName[260], 0);
    EXPECT_EQ(ReadFileNameField(rec.TargetFileName), name260);
    // A longer name is refused, never cut into another file's name.
    EXPECT_FALSE(WriteFileNameField(rec.MapFileName, std::u16string(261, u'y')));
    EXPECT_TRUE(ReadFileNameField(rec.MapFileName).empty());
    // ANSI fields carry UTF-8 cut at a character boundary.
    WriteAnsiField(rec.ErrorMessage, kPlotoperatorMessageLen, std::string(259, 'a') + "\xC3\xA9");
    EXPECT_EQ(ReadAnsiField(rec.ErrorMessage, kPlotoperatorMessageLen), std::string(259, 'a'));
    WriteAnsiField(rec.LayoutEngine, kPlotoperatorFormatNameLen, "abcdefghijklmn");
    EXPECT_EQ(ReadAnsiField(rec.LayoutEngine, kPlotoperatorFormatNameLen), "abcdefghij");
    EXPECT_EQ(reinterpret_cast<unsigned char*>(&rec)[33], 0x55) << "a field write ran past its end";
}

TEST(RecordLayout, ObjectNames)
{
    EXPECT_EQ(PlotoperatorSharedMemName(4711), "/{F0417AE2-C51F-47FC-A5F1-330BB1A3E912}_4711_sharedmem");
    EXPECT_EQ(PlotoperatorAgentEventName(4711), "/{F0417AE2-C51F-47FC-A5F1-330BB1A3E912}_4711_event");
    EXPECT_EQ(PlotoperatorHostEventName(12, 4711), "/{7EE02DA6-C6B7-4D63-A874-C2578459E578}_12_4711");
}

// The two tools behind the level curve: levelplayer writes its figures as CSV, and levelchart draws
// them into a PNG, refusing figures that are not the player's.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the built command-line programs through the shell and judges them by their exit status and
// by the files they leave behind. Each test works in a temporary folder of its own, made before it
// and removed with its contents afterwards, so no output carries over from one test to the next.
const std::string kLevelPlayer = QUORALITH_BUILD_DIR "/tools/levelplayer/levelplayer";
const std::string kLevelChart = QUORALITH_BUILD_DIR "/tools/levelchart/levelchart";
const std::string kArchive = QUORALITH_BUILD_DIR "/Resources/demo640x480.vfs";

class LevelTools : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/quoralith-tools-XXXXXX";
        // mkdtemp replaces the X's in place, so the pattern has to be a writable array and is
        // copied to the folder only afterwards.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    static int Run(const std::string& command)
    {
        // system returns a wait status, not the exit code: on Linux a program that exits with 2
        // gives 512, which WEXITSTATUS turns back into 2.
        return WEXITSTATUS(std::system((command + " > /dev/null 2>&1").c_str()));
    }

    std::string Read(const std::string& name) const
    {
        // A file that can't be opened reads as an empty string, which the callers' first assertion
        // catches.
        std::ifstream in(folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The temporary stream closes at the end of the statement, so the text is on file before a
    // tool is started on it.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(folder / name) << text; }

    std::string Path(const std::string& name) const { return (folder / name).string(); }

    std::filesystem::path folder;
};

uint32_t BigEndian(const std::string& bytes, size_t at)
{
    // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended over the
    // higher bytes. The caller makes sure that four bytes exist from the offset.
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

TEST_F(LevelTools, ThePlayerWritesOneLineOfFiguresPerLevelAndSeed)
{
    ASSERT_EQ(Run(kLevelPlayer + " --archive " + kArchive + " --levels 0-1 --seeds 2 --csv " + Path("figures.csv")), 0);
    std::istringstream lines(Read("figures.csv"));
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    // Searching back from position 0 matches only at the start, so further columns may follow
    // these.
    EXPECT_EQ(line.rfind("level,seed,won,ticks,taps,lives_used,marbles_lost,marbles_spare", 0), 0u);
    int rows = 0;
    while (std::getline(lines, line)) {
        ++rows;
        // Rows are grouped by level, with the seeds inside: rows 1 and 2 are level 0, rows 3 and 4
        // level 1.
        EXPECT_EQ(line.substr(0, 2), rows <= 2 ? "0," : "1,") << line;
    }
    EXPECT_EQ(rows, 4);
    EXPECT_NE(Run(kLevelPlayer + " --levels 70"), 0);
    EXPECT_NE(Run(kLevelPlayer + " --archive " + Path("missing.vfs") + " --levels 0 --seeds 1"), 0);
}

TEST_F(LevelTools, TheChartIsAPngOfTheFiguresAndRefusesOthers)
{
    Write("figures.csv",
          "level,seed,won,ticks,taps,lives_used,marbles_lost,marbles_spare,score,discs,colours,marbles,element_kinds\n"
          "0,4242,1,441,3,0,0,1,600,1,1,5,1\n"
          "0,12161,1,500,4,0,0,1,600,1,1,5,1\n"
          "1,4242,0,40000,90,3,2,0,0,2,2,10,0\n");
    ASSERT_EQ(Run(kLevelChart + " " + Path("figures.csv") + " " + Path("chart.png")), 0);
    const std::string png = Read("chart.png");
    // The PNG signature and the IHDR chunk's length and type fill 16 bytes; width and height
    // follow, four bytes each, ending at 24. A width of 1400 is stored as 00 00 05 78.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(BigEndian(png, 16), 1400u);
    EXPECT_EQ(BigEndian(png, 20), 1070u);

    Write("other.csv", "name,value\nlevel,3\n");
    // Figures that are refused give status 1 and leave no image; a missing argument gives 2.
    EXPECT_EQ(Run(kLevelChart + " " + Path("other.csv") + " " + Path("other.png")), 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "other.png"));
    EXPECT_EQ(Run(kLevelChart + " " + Path("figures.csv")), 2);
}

}  // namespace

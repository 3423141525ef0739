#include "model/LevelMap.h"

#include "archive/ArchiveMemberStream.h"
#include "archive/ArchivePaths.h"
#include "archive/ResourceArchive.h"
#include "model/ElementCodes.h"
#include "model/GameRules.h"
#include "model/LevelMapParser.h"
#include "store/FileNames.h"

#include <memory>

namespace {

// Reads what is left, at least once: the read that reaches the member's end, even of an empty
// member, is the one that checks its stream.
bool ReadToEnd(ArchiveMemberStream& member)
{
    uint8_t rest[256];
    do {
        uint32_t length = sizeof rest;
        if (FAILED(member.Read(rest, &length)) || (length == 0 && !member.AtEnd()))
            return false;
    } while (!member.AtEnd());
    return true;
}

}  // namespace

bool LoadLevelMap(const WCHAR* memberName, Board& board, BallSupply& supply, GemCountList& gemCounts)
{
    auto archive = std::make_unique<ResourceArchive>();
    auto member = std::make_unique<ArchiveMemberStream>();
    const bool opened = SUCCEEDED(archive->Open(IMAGE_ARCHIVE)) && SUCCEEDED(member->Open(archive.get(), memberName));

    // A read that fails or delivers nothing before the member's end ends the map as damaged.
    LevelMapParser parser([&member]() -> int {
        if (member->AtEnd())
            return LevelMapParser::END_OF_MAP;
        unsigned char byte = 0;
        uint32_t length = 1;
        if (FAILED(member->Read(&byte, &length)) || length == 0)
            return LevelMapParser::READ_FAILED;
        return byte;
    });
    // The parser may stop short of the end (a line it does not know, a value cut off); the rest is
    // read all the same, since only the member's end tells whether its bytes are sound.
    const bool complete = opened && parser.Parse(board, supply, gemCounts) && ReadToEnd(*member);

    member->Close();
    member.reset();
    archive->Close();
    archive.reset();

    GameRules().AnalyseReach(board);
    return complete;
}

bool LoadLevelMap(int level, Board& board, BallSupply& supply, GemCountList& gemCounts)
{
    if (level < 0 || level > LAST_LEVEL)
        return false;
    WCHAR name[] = L"/maps/00.map";
    return LoadLevelMap(SetNameNumber(name, level), board, supply, gemCounts);
}

/*
 * Plays start-up pictures in turn, timed by the tick count that Update reads. The constructor
 * fills the list; Update then draws before it steps, and state, alpha, index and nextTime carry
 * the progress from call to call. LOGOS_DONE comes from a single call, after which index lies
 * outside the list and nothing more is drawn.
 */
#include "view/LogoSequence.h"

#include "archive/ArchivePaths.h"
#include "archive/ResourceArchive.h"
#include "os/SystemClock.h"
#include "view/LogoTable.h"

#include <cstdint>

namespace {

constexpr int FULL_OPACITY = 255;

// Whether now lies past the stamp, across a wrap of the tick count too. A stamp still at 0 is
// passed by any later count.
bool TimeHasPassed(DWORD now, DWORD stamp)
{
    if (stamp == 0)
        return now > 0;
    // Unsigned subtraction survives the wrap: stamp 0xFFFFFF00 and now 0x10 give 272, so the stamp
    // has passed.
    return static_cast<int32_t>(now - stamp) > 0;
}

}  // namespace

LogoSequence::LogoSequence(KitContext* context)
{
    for (const LogoImage& logo : LOGO_TABLE)
        LoadLogo(context, logo.path, logo.alphaPath);
    state = LOGO_FADE_IN;
    alpha = 0;
    index = 0;
    nextTime = GetTickCount();
}

void LogoSequence::LoadLogo(KitContext* context, const WCHAR* path, const WCHAR* alphaPath)
{
    ResourceArchive archive;
    archive.Open(IMAGE_ARCHIVE);
    auto logo = std::make_unique<Sprite>(context);
    logo->Load(&archive, path, alphaPath);
    logos.push_back(std::move(logo));
    archive.Close();
}

void LogoSequence::DrawLogo(KitSurface* dest, int logoIndex, int opacity)
{
    if (logoIndex < 0 || logoIndex >= static_cast<int>(logos.size()))
        return;
    Sprite* logo = logos[static_cast<size_t>(logoIndex)].get();
    logo->SetOpacity(opacity);
    logo->SetPosition(0, 0);
    logo->Draw(dest);
}

int LogoSequence::Update(KitSurface* dest)
{
    DrawLogo(dest, index, alpha);
    if (!TimeHasPassed(GetTickCount(), nextTime))
        return 0;
    if (state == LOGO_FADE_IN) {
        alpha += FADE_STEP;
        if (alpha >= FULL_OPACITY) {
            state = LOGO_HOLD;
            nextTime = GetTickCount() + HOLD_MILLISECONDS;
        }
    } else {
        alpha -= HOLD_DROP;
        // A fade ends at 260, so the drop gives -40 and the next logo needs five steps before it
        // shows.
        if (alpha <= 0) {
            state = LOGO_FADE_IN;
            ++index;
            if (index == static_cast<int>(logos.size()))
                return LOGOS_DONE;
        }
    }
    return 0;
}

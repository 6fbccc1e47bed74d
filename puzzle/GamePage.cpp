/*
 * Runs one puzzle from the loading cover to the change of scene. Start sets the layout offsets and
 * launches LoadingTask, which builds the level for the current mode, takes the cover away and
 * launches LayoutTask to have PuzzleModule set up the parts. Update then polls isPartFish and
 * isFinish and clears each flag as it handles it, so one raise gives one reaction. Waits are
 * coroutines, and the objects needed after a wait are looked up and null-checked after it, not
 * carried across it.
 */
#include "puzzle/GamePage.h"

#include <charconv>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "puzzle/ClassicCut.h"
#include "puzzle/LevelManager.h"
#include "puzzle/PuzzleModule.h"
#include "shell/AdsInit.h"
#include "shell/Config.h"
#include "shell/PromotionObjects.h"
#include "shell/Snapkit/AudioClips.h"
#include "shell/Snapkit/AudioSources.h"
#include "shell/Snapkit/Config.h"

using namespace engine;

Ref<GamePage> GamePage::instance;

namespace {

// The height test comes first so that a screen with no height yet counts as not wide instead of
// dividing by zero. 1920x1080 gives 1.78, not wide; 2340x1080 gives 2.17, wide.
bool Wide(World& w) {
    return w.screenHeight() > 0 && static_cast<float>(w.screenWidth()) / w.screenHeight() > GamePage::kWide;
}

GameMode Mode() {
    return Snapkit::Config::sharedConfig.GameMode;
}

// Without a precision, to_chars writes the shortest text that reads back as the same float, and 32
// characters are enough for that. It adds no terminator, so the string is built up to r.ptr.
std::string Seconds(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

GamePage::GamePage() {
    const auto& palette = ClassicCut::Palette();
    for (size_t i = 0; i < palette.size(); ++i) ValidColorList[i] = palette[i].toColor();
}

void GamePage::Start() {
    if (!instance) instance = this;
    const bool wide = Wide(world());
    if (wide)
        if (GameObject* back = Find("back")) {
            // These are world coordinates: x is kept, y drops by 50 and z is flattened to 0.
            const Vec3 p = back->transform().position();
            back->transform().setPosition({p.x, p.y - 50, 0});
        }
    if (Mode() == GameMode::ColorBlock) {
        xPos = -45;
        yPos = wide ? 60 : 17;
    } else if (Mode() == GameMode::Classic) {
        xPos = -258;
        yPos = wide ? -5 : -50;
    }
    if (wide)
        if (GameObject* bg = Find("background"))
            if (Transform* img = bg->transform().Find("Image")) {
                const Vec3 p = img->localPosition();
                img->setLocalPosition({p.x, -5, 0});
            }
    StartCoroutine(LoadingTask());
    AdsInit::ShowNativeAds(0);
    // LoadingTask reads this only after its first wait, so setting it after StartCoroutine is
    // early enough.
    startDateTime = Time::timeAsDouble();
    if (Config::sharedConfig && Config::sharedConfig->isSupportPush)
        PromotionObjects::ShowItem(false);
}

Task GamePage::LoadingTask() {
    co_await WaitForSeconds(0.1f);
    if (Mode() == GameMode::ColorBlock) {
        const double elapsed = Time::timeAsDouble() - startDateTime;
        // Keeps the cover up for about 3 seconds counted from Start, including the wait above:
        // with 0.1 s elapsed it waits 2.9 s more. Classic mode builds at once.
        if (elapsed < 3.0) co_await WaitForSeconds(3.0 - elapsed);
        LoadColorBlocks();
    } else if (Mode() == GameMode::Classic) {
        LoadClassicMode();
    } else {
        co_return;
    }
    // The cover goes only after the build, so the level is not seen being assembled. It also goes
    // when the loader returned early with a warning.
    if (Image* cover = image.get()) {
        cover->setEnabled(false);
        cover->gameObject().SetActive(false);
    }
    AdsInit::HideNativeAds();
    if (Config::sharedConfig && Config::sharedConfig->isJigsawShow) {
        AdsInit::InitBanner();
        InvokeRepeating("ShowBanner", [this] { ShowBanner(); }, 30, 30);
    }
    StartCoroutine(LayoutTask());
}

Task GamePage::LayoutTask() {
    co_await WaitForSeconds(0.1f);
    PuzzleModule* engine = PuzzleModule::Instance.get();
    if (!engine) co_return;
    if (Mode() == GameMode::ColorBlock)
        engine->InitPartsColorBlock();
    else if (Mode() == GameMode::Classic)
        engine->InitPartsClassicBlock();
}

// Instantiates the level's prefab twice at the same place: one copy to play with and one blackened
// as the silhouettes.
void GamePage::LoadColorBlocks() {
    const CBLevel* level = LevelManager::CurrentCBLevel();
    Transform* parent = Canvas.get();
    if (!level || !level->PrefabWithParts || !parent) {
        Log::Warning("GamePage: no color-block level to build");
        return;
    }
    if (Text* h = Headline.get()) h->text = level->Name;
    auto place = [&](GameObject& go) {
        go.transform().SetParent(parent, false);
        go.transform().setLocalPosition({xPos, yPos, 0});
        go.transform().setLocalScale({1, 1, 1});
    };
    GameObject* puzzle = Resources::Instantiate(level->PrefabWithParts);
    GameObject* black = Resources::Instantiate(level->PrefabWithParts);
    if (!puzzle || !black) return;
    puzzle->setName(level->Name + "Puzzle");
    place(*puzzle);
    black->setName("BlackPuzzle");
    place(*black);
    BlackPuzzle = black;
    // Both copies come from one prefab, so the silhouette's own PuzzleModule is turned off to
    // leave the playable copy's in charge.
    if (PuzzleModule* off = black->GetComponent<PuzzleModule>()) off->setEnabled(false);
    if (Image* first = black->GetComponentInChildren<Image>(true)) first->setEnabled(false);
    blackParts.clear();
    for (SpriteRenderer* sr : black->GetComponentsInChildren<SpriteRenderer>(true)) blackParts.push_back(sr);
    nParts = static_cast<int>(blackParts.size());
    // The order of the renderers in the copy fixes name, draw order and visibility. Index 2
    // becomes "character3" at order 22 and starts hidden with its collider off; indexes 0 and 1
    // stay visible.
    for (int i = 0; i < nParts; ++i) {
        SpriteRenderer& sr = *blackParts[static_cast<size_t>(i)].get();
        sr.gameObject().setName("character" + std::to_string(i + 1));
        sr.color = Color{0, 0, 0, 1};
        sr.sortingOrder = i + 20;
        if (i >= 2) {
            if (Collider2D* c = sr.gameObject().GetComponent<Collider2D>()) c->setEnabled(false);
            sr.setEnabled(false);
        }
    }
}

void GamePage::LoadClassicMode() {
    const ClassicLevel* level = LevelManager::CurrentClassicLevel();
    Transform* parent = Canvas.get();
    // Each asset is loaded once and held in a local, which keeps the textures alive during the
    // cut. All checks come before the first object is created, so a bad level leaves nothing half
    // built.
    const std::shared_ptr<Sprite> maskSprite = level ? level->Mask.get() : nullptr;
    const std::shared_ptr<Sprite> picSprite = level ? level->Pic.get() : nullptr;
    if (!parent || !maskSprite || !picSprite || !maskSprite->texture() || !picSprite->texture()) {
        Log::Warning("GamePage: no classic level to build");
        return;
    }
    // The piece count depends on the mask sprite's name, so renaming a mask asset can change how
    // many pieces are cut.
    const int n = ClassicCut::PieceCount(maskSprite->name);
    if (Text* h = Headline.get()) h->text = level->Name;

    World& w = world();
    GameObject& root = w.CreateObject(level->Name + "Puzzle");
    root.transform().SetParent(parent, false);
    root.transform().setLocalPosition({xPos, yPos, 0});
    root.transform().setLocalScale({1.6f, 1.6f, 1.7f});
    root.AddComponent<PuzzleModule>();

    // The board sits beside the root, in the same frame, so that every sprite below the root is a piece.
    GameObject& board = w.CreateObject("Board");
    board.transform().SetParent(parent, false);
    board.transform().setLocalPosition({xPos, yPos, 0});
    board.transform().setLocalScale({1.6f, 1.6f, 1.7f});
    if (GameObject* back = Resources::Instantiate(PuzzleBackCommon)) {
        back->transform().SetParent(&board.transform(), false);
        back->transform().setLocalPosition({0, 0, 0});
        back->transform().setLocalScale({1, 1, 1});
        back->setName("PuzzleBack");
        back->SetActive(true);
    }
    const Texture2D& mask = *maskSprite->texture();
    ClassicCut::Result cut = ClassicCut::Cut(mask, *picSprite->texture(), n);
    GameObject& boardImage = w.CreateObject("Image", &board.transform());
    // The sprite's pivot is its corner, so moving it back by 256, half of 512, centres a 512-pixel
    // board on its parent. The pieces below subtract the same 256 and must stay in step with it.
    boardImage.transform().setLocalPosition({-256, -256, 0});
    auto& boardArt = boardImage.AddComponent<SpriteRenderer>();
    boardArt.sortingOrder = 10;

    GameObject& parts = w.CreateObject("Parts");
    parts.transform().SetParent(&root.transform(), false);
    parts.transform().setLocalScale({1, 1, 1});
    // Keeps the world x and y but puts the parts at world depth 0, whatever depth the parents
    // give.
    const Vec3 at = parts.transform().position();
    parts.transform().setPosition({at.x, at.y, 0});
    for (int l = 0; l < n; ++l) {
        const ClassicCut::Box& b = cut.boxes[static_cast<size_t>(l)];
        // An empty box has a null texture, so it must be skipped before tex is used. The other
        // pieces keep their mask index in their names, leaving a gap in the numbering.
        if (b.empty()) {
            Log::Warning("GamePage: mask " + maskSprite->name + " has no pixel of piece " + std::to_string(l) +
                         "; the piece is left out");
            continue;
        }
        auto& tex = cut.pieces[static_cast<size_t>(l)];
        GameObject& piece = w.CreateObject("part" + std::to_string(l));
        piece.transform().SetParent(&parts.transform(), false);
        // Scale 100 cancels the 100 pixels per unit of the sprite below, so one picture pixel is
        // one local unit, as on the board. A box starting at minX 100 lands at x -156, exactly
        // over its place in the picture.
        piece.transform().setLocalScale({100, 100, 100});
        piece.transform().setLocalPosition({static_cast<float>(b.minX - 256), static_cast<float>(b.minY - 256), 0});
        tex->Apply();
        auto& sr = piece.AddComponent<SpriteRenderer>();
        sr.sprite = Sprite::Create(tex, Rect{0, 0, static_cast<float>(b.width()), static_cast<float>(b.height())},
                                   {0, 0}, 100);
        // Above the board's 10, so pieces draw over the guide.
        sr.sortingOrder = 20;
        auto& shadow = piece.AddComponent<Shadow>();
        shadow.effectColor = Color{0, 0, 0, 0.5f};
        shadow.effectDistance = {5, -20};
        // Reads the piece's sprite, so it has to follow the assignment above.
        piece.AddComponent<PolygonCollider2D>().GenerateFromSprite(*sr.sprite);
    }
    cut.board->Apply();
    boardArt.sprite = Sprite::Create(cut.board, Rect{0, 0, static_cast<float>(cut.board->width()),
                                                    static_cast<float>(cut.board->height())},
                                     {0, 0}, 1);
    Log::Info("potionstarttime=" + Seconds(Time::realtimeSinceStartup()));
}

void GamePage::Update() {
    if (isPartFish) {
        if (GameObject* fx = particalEffect.get()) {
            fx->transform().setPosition({position.x + 80, position.y + 90, position.z});
            // A second snap restarts the effect where it happened.
            fx->SetActive(false);
            fx->SetActive(true);
            // Without this, the hide timer of an earlier snap would cut the restarted effect
            // short: for snaps at 0 s and 0.2 s, the second would vanish at 0.3 s, after only 0.1
            // s.
            StopCoroutine(sparkleHide_);
            sparkleHide_ = StartCoroutine(HideSparkle());
        }
        isPartFish = false;
    }
    if (isFinish) {
        isFinish = false;
        if (Mode() == GameMode::Classic) {
            Log::Info("musicstr=musicc" + std::to_string(Snapkit::Config::sharedConfig.CurrentTheme) +
                      std::to_string(Snapkit::Config::sharedConfig.CurrentLevel));
            // Classic plays the sound now and leaves 0.5 s later; color-block waits 1.5 s and
            // plays it just before leaving.
            if (Snapkit::AudioClips* clips = Snapkit::AudioClips::instance.get()) clips->PlayFinishSFX();
            StartCoroutine(Finish(0.5f, false));
        } else if (Mode() == GameMode::ColorBlock) {
            StartCoroutine(Finish(1.5f, true));
        }
    }
}

Task GamePage::HideSparkle() {
    co_await WaitForSeconds(0.3f);
    if (GameObject* fx = particalEffect.get()) fx->SetActive(false);
}

// With soundFirst the sound still comes after the delay, immediately before the scene load.
Task GamePage::Finish(float delay, bool soundFirst) {
    co_await WaitForSeconds(delay);
    if (soundFirst)
        if (Snapkit::AudioClips* clips = Snapkit::AudioClips::instance.get()) clips->PlayFinishSFX();
    SceneManager::LoadScene("Vectory");
}

void GamePage::ShowBanner() {
    AdsInit::InitBanner();
}

void GamePage::Retry() {
    if (PuzzleModule* engine = PuzzleModule::Instance.get()) engine->Retry();
}

void GamePage::GoBack() {
    if (Snapkit::AudioClips* clips = Snapkit::AudioClips::instance.get()) clips->ButtonSFX();
    // Taps during the wait would start more leaves, each showing an advertisement.
    if (leaving_) return;
    // Stays set, since the leave it guards ends in a scene load.
    leaving_ = true;
    StartCoroutine(Leave());
}

Task GamePage::Leave() {
    co_await WaitForSeconds(0.5f);
    Snapkit::AudioSources* channels = Snapkit::AudioSources::instance.get();
    // Looked up after the wait; music that is muted or has no source is left alone, and the page
    // leaves all the same.
    if (AudioSource* music = channels ? channels->MusicAudioSource() : nullptr)
        if (!music->mute()) music->Play();
    AdsInit::ShowIntAds();
    SceneManager::LoadScene("LevelSelect");
}

// Catalogue pages and the skin view of SceneMainManager.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "main/SceneMainManager.h"
#include "platform/Animator.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/Png.h"
#include "platform/ResourceStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/Transform.h"
#include "platform/ui/Text.h"
#include "skin/Character.h"
#include "skin/CubeDude.h"
#include "skin/SkinLayout.h"
#include "ui/PanelAlert.h"
#include "ui/Rotator.h"

namespace dl {

namespace {

// Pads to two digits: 7 gives "Attack_07" and 12 gives "Attack_12".
std::string AttackTrigger(int r) { return (r < 10 ? "Attack_0" : "Attack_") + std::to_string(r); }

}  // namespace

// With 25 skins, 10 to a page and pageIndex 2, slot 4 is id 24 and inside, while slot 5 would be
// id 25 and is outside.
bool SceneMainManager::SlotInCatalogue(int slot) const {
    return pageIndex * pageSize + slot < skinCount;
}

void SceneMainManager::LoadPage() {
    if (!wired_) return;
    // The figures appear only while the index panel is up. Their skins are loaded regardless, so
    // ShowIndex needs only to switch the figures on and loads nothing itself.
    const bool pageView = panelIndex->activeSelf();
    for (int i = 0; i < pageSize; ++i) {
        CubeDude* figure = characters[i];
        // The last page runs past the catalogue; those slots have no skin
        // to show and stay hidden.
        const bool inCatalogue = SlotInCatalogue(i);
        figure->gameObject().SetActive(inCatalogue && pageView);
        if (!inCatalogue) continue;
        const int id = pageIndex * pageSize + i;
        // Each filled slot overwrites currentSkinId and textId, so after the loop both stand for
        // the last filled slot: id 24 and "HERO 25" for the last page of 25 skins.
        currentSkinId = id;
        figure->LoadSkinResource("Skins/" + std::to_string(id));
        // The id is registered with the handler, so a click opens the skin this slot holds now. A
        // page change has to register it anew.
        figure->RegisterClickedEvent([this](int skinId) { ShowSkin(skinId); }, id);
        textId->text = "HERO " + std::to_string(id + 1);
        const std::string trigger = AttackTrigger(services().random.Range(1, 19));
        if (auto* animator = figure->GetComponent<Animator>()) animator->SetTrigger(trigger);
    }
}

// The common step of ShowSkin and ShowSkinFile: it swaps the index for the skin view and records
// the skin for the exports. The callers put the texture on characterShow themselves, after this
// call.
void SceneMainManager::ShowSkinView(ShownSkin skin, const std::string& label) {
    grid->SetPosition({0.0f, -2.39f, 0.0f});
    plane->SetPosition({0.0f, -2.4f, 0.0f});
    panelIndex->SetActive(false);
    panelShow->SetActive(true);
    for (CubeDude* figure : characters) figure->gameObject().SetActive(false);
    characterShow->gameObject().SetActive(true);
    // Favourites and reports work by catalogue id, which a file's skin does not have, so both
    // buttons are hidden for it.
    buttonFavorite->SetActive(skin.fromCatalogue());
    buttonReport->SetActive(skin.fromCatalogue());
    if (Text* number = characterShow->gameObject().GetComponentInChildren<Text>()) number->text = label;
    showBody->SetEulerAngles({0.0f, 45.0f, 0.0f});
    // Must stay below the fromCatalogue() calls, which would otherwise read a skin already moved
    // from.
    shownSkin_ = std::move(skin);
}

void SceneMainManager::ShowSkin(int skinId) {
    if (!wired_) return;
    const std::string path = "Skins/" + std::to_string(skinId);
    auto texture = services().resources.LoadTexture(path);
    const std::string number = std::to_string(skinId + 1);
    // A failed load still opens the view, with a null texture that the exports later report as an
    // error. For skinId 4 the resource is "Skins/4", the name "HERO 5" and the label "# 5".
    ShowSkinView({texture ? texture.value() : nullptr, "HERO " + number, skinId}, "# " + number);
    characterShow->LoadSkinResource(path);
    // From here the favourite and report buttons act on this skin.
    currentSkinId = skinId;
    PlayClickSound();
}

// Reads, decodes and checks the size before ShowSkinView is called, so a rejected file leaves the
// view and shownSkin_ as they were.
void SceneMainManager::ShowSkinFile(const std::string& path) {
    if (!wired_) return;
    // The player sees the short reason, while the path and the cause go to the log.
    auto fail = [this](const char* reason, const std::string& detail) {
        services().log.Write("skin file not opened: " + detail);
        panelAlert->Show(false, "Can't Open skin!", reason);
    };
    auto bytes = services().files.ReadAllBytes(path);
    if (!bytes) {
        const bool missing = bytes.error().cause == ErrorCause::NoFile;
        return fail(missing ? "File not found." : "File can't be read.", bytes.error().message);
    }
    auto image = DecodePng(bytes.value());
    if (!image) return fail("Not a PNG image.", path + ": " + image.error().message);
    if (skin::LayoutOf(image.value()) == skin::Layout::Other) {
        return fail("Not a 64x64 or 64x32 skin.", path + ": a " + std::to_string(image->width()) + "x" +
                                                      std::to_string(image->height()) + " image");
    }
    // Skins are pixel art, as the catalogue's resources are: never smoothed.
    image.value().SetFilterMode(FilterMode::Point);
    // One const texture is shared by shownSkin_ and the figure, so the exports write the same
    // pixels that are on show.
    auto texture = std::make_shared<const PixelTexture>(std::move(image.value()));
    // "/a/blue.png" gives "blue", which is also the file name that gallery saves and shares start
    // from.
    const std::string name = std::filesystem::path(path).stem().string();
    ShowSkinView({texture, name, std::nullopt}, name);
    characterShow->LoadSkin(texture);
}

void SceneMainManager::ShowIndex() {
    if (!wired_) return;
    // Undoes the lowered positions that ShowSkinView gave to grid and plane.
    grid->SetPosition({0.0f, 0.0f, 0.0f});
    plane->SetPosition({0.0f, 0.0f, 0.0f});
    panelIndex->SetActive(true);
    panelShow->SetActive(false);
    for (int i = 0; i < pageSize; ++i) characters[i]->gameObject().SetActive(SlotInCatalogue(i));
    characterShow->gameObject().SetActive(false);
}

void SceneMainManager::ButtonFirstPressed() {
    if (!wired_) return;
    pageIndex = 0;
    LoadPage();
    PlayClickSound();
}

void SceneMainManager::ButtonPreviousPressed() {
    if (!wired_ || pageIndex <= 0) return;
    --pageIndex;
    LoadPage();
    PlayClickSound();
}

void SceneMainManager::ButtonNextPressed() {
    // Integer division gives the last page: 25 skins at 10 a page give 2, so pages 0 to 2 can be
    // reached.
    if (!wired_ || pageIndex >= skinCount / pageSize) return;
    ++pageIndex;
    LoadPage();
    PlayClickSound();
}

void SceneMainManager::ButtonShufflePressed() {
    if (!wired_) return;
    // The two highest pages are never drawn: the last one is partly past
    // the catalogue.
    pageIndex = services().random.Range(0, skinCount / pageSize - 1);
    services().log.Write(">>>> " + std::to_string(pageIndex));
    LoadPage();
    PlayClickSound();
}

void SceneMainManager::ButtonHomePressed() {
    if (!wired_) return;
    ShowIndex();
    PlayClickSound();
}

void SceneMainManager::ButtonRotateRightHold() { rotatingRight = true; }
void SceneMainManager::ButtonRotateRightUnhold() { rotatingRight = false; }
void SceneMainManager::ButtonRotateLeftHold() { rotatingLeft = true; }
void SceneMainManager::ButtonRotateLeftUnhold() { rotatingLeft = false; }

void SceneMainManager::ButtonToggleRotationPressed() {
    if (!wired_) return;
    if (cameraRotator->rotateSpeed > 0) {
        cameraRotator->rotateSpeed = 0;
        // Stopping also turns the rotator back to zero angles, so the view does not freeze halfway
        // round.
        cameraRotator->transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    } else {
        cameraRotator->rotateSpeed = CAMERA_ROTATE_SPEED;
    }
    PlayClickSound();
}

void SceneMainManager::ButtonRandomSwordPressed() {
    if (!wired_) return;
    SceneObject& node = swordNode->gameObject();
    const int count = node.childCount();
    for (int i = 0; i < count; ++i) node.GetChild(i)->SetActive(false);
    // Steps to the next sword in order and wraps: with 4 children, index 3 is followed by 0. All
    // children were hidden just above, so exactly one ends up visible.
    swordIndex = (swordIndex + 1) % count;
    node.GetChild(swordIndex)->SetActive(true);
    // If no particle object is made, the burst is skipped and the sword has still changed.
    if (SceneObject* burst = services().control.Instantiate(swordParticlePrefab, scene().root())) {
        burst->transform().SetPosition(swordNode->position());
        // glm takes w first, so this is the identity: no rotation.
        burst->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // Without the timed removal each press would leave another burst in the scene.
        scene().Destroy(*burst, SWORD_BURST_LIFETIME);
    }
    PlayClickSound();
}

}  // namespace dl

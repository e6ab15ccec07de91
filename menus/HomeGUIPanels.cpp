// The home screen's moving parts: the animated refresh, the category ladder, the buttons and the
// comparison panel against the next rival (HomeGUI.cpp holds the reload and the widgets).

#include <algorithm>
#include <string>

#include "career/AgentePersonalMNG.h"
#include "career/EntrenadorPersonalMNG.h"
#include "career/HabilidadesMNG.h"
#include "career/ItemsMNG.h"
#include "career/SuperManager.h"
#include "foundation/PlayerMNG.h"
#include "foundation/SoundMNG.h"
#include "match/DificultyMNG.h"
#include "menus/CopasGUI.h"
#include "menus/HomeGUI.h"
#include "menus/MenuGUI.h"
#include "menus/TopEnergyLevelGUI.h"
#include "platform/core/Engine.h"
#include "platform/core/Text.h"
#include "platform/input/Input.h"
#include "platform/storage/Localization.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UIHitBox.h"
#include "platform/ui/UIPanel.h"
#include "season/Calendario.h"
#include "shop/StoreGUI.h"

namespace {

// A null object gives null back, so the result of FindChild can go straight in and the caller
// needs only one check.
template <class T>
T* On(platform::GameObject* object) {
  return object ? object->GetComponent<T>() : nullptr;
}

int Percent(float fill) { return platform::math::RoundHalfEvenToInt(fill * 100.0f); }

// A detail box or tooltip plays its tweens from the start, so every tap shows it again.
void PlayBox(platform::GameObject* box) {
  if (!box) return;
  for (auto* tween : box->GetComponentsInChildren<platform::Tween>(true)) tween->ResetToBeginning();
  platform::PlayTweens(*box, true);
}

// A missing parent or child is passed over, so a ladder that lacks one step object still updates
// the others.
void SetActive(platform::GameObject* parent, const std::string& child, bool active) {
  if (platform::GameObject* object = parent ? parent->FindChild(child, true) : nullptr)
    object->SetActive(active);
}

}  // namespace

// ---- The animated refresh ----

void HomeGUI::OnPhysicsStep() {
  // Dropping `running` while nothing animates makes the next refresh start a new glide with its
  // clock at zero.
  if (!bAnimations) {
    glide_.running = false;
    return;
  }
  if (!glide_.running) {
    // Later reloads during the glide only move the targets; the timing runs from here.
    glide_.running = true;
    glide_.elapsed = 0.0;
    // The opening refresh waits kFirstDelay longer before its end is tested, since the panel may
    // still be fading in during that time.
    glide_.testFrom = kTestDelay + (bStartAnimations ? kFirstDelay : 0.0);
  } else {
    glide_.elapsed += platform::Time::FixedStep();
  }
  auto* panel = GetGameObject().GetComponent<platform::UIPanel>();
  if (bStartAnimations && panel) {
    const float sinceStart = static_cast<float>(platform::Time::UnscaledElapsed());
    // The fade follows the unscaled clock, not the glide's own: a reading of 0.25 s gives an alpha
    // of 0.5, and 0.5 s gives the full 1. Once the glide has run for kFirstDelay the alpha is 1
    // whatever that clock says.
    panel->Alpha(glide_.elapsed < kFirstDelay ? std::min(1.0f, 2.0f * sinceStart) : 1.0f);
  }
  // The bars move before the end is tested, so the step that closes the gap can also finish the
  // glide.
  GlideStep();
  // A little slack, so the steps summed up to the delay count as reaching it.
  if (glide_.elapsed + 1e-6 < glide_.testFrom || !GlideReached()) return;
  // The test passes on equal whole percents, so the fills can still be a fraction away from their
  // targets at this point.
  SetFinalValues();
  if (bStartAnimations && panel) panel->Alpha(1.0f);
  bAnimations = false;
  // With this cleared, later refreshes go without the fade and the longer delay.
  bStartAnimations = false;
  glide_.running = false;
}

void HomeGUI::GlideStep() {
  // Each step closes the share k of the gap that is left, so a bar starts fast and slows near its
  // target. With k at 0.1, a fill of 0.50 heading for 1.00 goes to 0.55 and then 0.595. The clamp
  // stops a large step from carrying the fill past the target.
  const float k = platform::math::Clamp01(platform::Time::FixedStep() * kGlideRate);
  auto move = [k](const platform::Handle<platform::UISprite>& sprite, float target) {
    if (sprite) sprite->FillAmount(sprite->FillAmount() + (target - sprite->FillAmount()) * k);
  };
  move(RadialEntrenamiento, Entrenamiento);
  move(RadialEquipamiento, Equipamiento);
  move(EnergiaBar, Energia);
  // The text is read back from the bar after its move, so number and fill agree during the glide.
  if (EnergiaBar && LabelEnergia)
    LabelEnergia->Text(platform::text::FormatInt(Percent(EnergiaBar->FillAmount())) + "%");
  // The three strength bars get their targets from the level, training and equipment together;
  // without a player record the level counts as 1.
  const auto segmentos = FuerzaSegmentos(playerMNG_ ? playerMNG_->Level : 1, Entrenamiento, Equipamiento);
  move(FuerzaNivelBar, segmentos[0]);
  move(FuerzaEntrenamientoBar, segmentos[1]);
  move(FuerzaEquipamientoBar, segmentos[2]);
  // The bar no longer reads as the strength itself (its scale is the level-50 maximum), so the
  // number glides beside it in the same way.
  const float fuerza = superManager_ ? superManager_->GetTotalStrength() : 0.0f;
  // The unrounded value is kept between steps and only the label rounds it. Adding to a rounded
  // number would stall as soon as a step fell below half a point.
  glide_.fuerza += (fuerza - glide_.fuerza) * k;
  if (FuerzaLabel)
    FuerzaLabel->Text(platform::text::FormatInt(platform::math::RoundHalfEvenToInt(glide_.fuerza)));
}

// A gap that shrinks by a share may never close exactly, so arrival means the same whole percent:
// a fill of 0.796 has reached a target of 0.80, as both read 80. A missing sprite counts as
// arrived, or it would keep the glide running. The strength bars and their number are not tested
// and do not hold up the end.
bool HomeGUI::GlideReached() const {
  auto reached = [](const platform::Handle<platform::UISprite>& sprite, float target) {
    return !sprite || Percent(sprite->FillAmount()) == Percent(platform::math::Clamp01(target));
  };
  return reached(RadialEntrenamiento, Entrenamiento) && reached(RadialEquipamiento, Equipamiento) &&
         reached(EnergiaBar, Energia);
}

// ---- The category ladder ----

void HomeGUI::UpdateCategory() {
  const int categoria = playerMNG_ ? playerMNG_->getCategoria() : 0;
  if (platform::GameObject* button = ButtonCategory.Get()) {
    if (auto* cup = On<platform::UISprite>(button->FindChild("Icon_Cup", true)))
      cup->SpriteName(std::string(CopasGUI::GetSpriteCopa(categoria)));
    if (auto* label = On<platform::UILabel>(button->FindChild("Label_Category", true)))
      label->Text(playerMNG_ ? playerMNG_->getCategoriaString() : std::string());
  }
  platform::GameObject* steps = ContainerCategorySteps.Get();
  // Every step is set, so a career that starts over shows its ladder from the bottom again.
  for (int i = 1; i <= PlayerMNG::kMaxCategoria + 1; ++i) {
    // The ladder has one step more than the highest category number, because categories count from
    // 0 and steps from 1. For category 2, steps 1 and 2 show as completed, step 3 as current, and
    // the rest as neither. The single "0" in the name fits step numbers up to 9.
    const std::string step = "Category_0" + std::to_string(i);
    SetActive(steps, step + "_Completed", i <= categoria);
    SetActive(steps, step + "_Current", i == categoria + 1);
  }
}

// ---- Buttons ----

void HomeGUI::OnBebidaClick(int slot) {
  // An empty key means that the slot holds no drink, and the tap then leads to the shop.
  const std::string key = BebidaKey(slot);
  if (key.empty()) {
    if (menuGUI_) menuGUI_->OnStoreClick();
    if (sound_) sound_->SoundOn();
  } else {
    // The drink manager refuses with its toast when none is owned or the energy is full.
    if (superManager_) superManager_->ConsumirBebida(key);
    if (topEnergy_) topEnergy_->AnimateEnergiaWidget();
  }
  // Both paths reload, even after a refused drink. The flag is raised first, so the physics steps
  // that follow glide the bars to the reloaded targets.
  bAnimations = true;
  LoadData();
}

void HomeGUI::OnTrainerClick() {
  // Rest above zero means a trainer is still at work, so the tap shows his details; with none
  // left, or no trainer manager, it leads to the shop.
  if (entrenador_ && entrenador_->getCurrentTrainerRest() > 0) {
    PlayBox(PanelEntrenador.Get());
  } else {
    GoToStore("Button_FiltroAgentes");
  }
}

void HomeGUI::OnAgenteClick() {
  // The same choice as for the trainer, made on the agent's remaining rest and with his own panel.
  if (agente_ && agente_->getCurrentAgenteRest() > 0) {
    PlayBox(PanelAgente.Get());
  } else {
    GoToStore("Button_FiltroAgentes");
  }
}

void HomeGUI::OnEquipoClick(int slot) {
  static constexpr const char* kTooltips[] = {"ToolTipBotas", "ToolTipEspinilleras", "ToolTipGym"};
  static constexpr const char* kFiltros[] = {"Button_FiltroBotas", "Button_FiltroEspinilleras",
                                             "Button_FiltroGym"};
  // Slots run from 1 to 3. The index is unsigned and unchecked, so a slot of 0 would wrap round
  // and read outside both tables.
  const auto index = static_cast<std::size_t>(slot - 1);
  const std::string& key = slot == 1 ? ItemSlot1 : slot == 2 ? ItemSlot2 : ItemSlot3;
  if (key.empty()) {
    GoToStore(kFiltros[index]);
    return;
  }
  const platform::UIButton* button = slot == 1   ? ButtonBotas.Get()
                                     : slot == 2 ? ButtonEspi.Get()
                                                 : ButtonMedias.Get();
  // The tooltip is looked up below the button's parent, so the two must stay under the same object
  // in the scene.
  platform::GameObject* parent = button ? button->GetGameObject().Parent() : nullptr;
  platform::GameObject* tooltip = parent ? parent->FindChild(kTooltips[index], true) : nullptr;
  if (!tooltip) return;
  // The item can be missing even though the slot has a key; the tooltip then opens with an empty
  // equipment value.
  const Item* item = items_ ? items_->dItems().Find(key) : nullptr;
  // The third line is written as empty text on purpose, so that it does not keep whatever the
  // scene put there.
  const std::pair<const char*, std::string> lineas[] = {
      {"Label_1Prop", platform::Localization::Current().Get("Tienda_Equipamiento")},
      {"Label_2Prop", item ? platform::text::FormatInt(item->equipamiento) : std::string()},
      {"Label_3Prop", std::string()}};
  for (const auto& [child, text] : lineas) {
    if (auto* label = On<platform::UILabel>(tooltip->FindChild(child, true))) label->Text(text);
  }
  PlayBox(tooltip);
}

void HomeGUI::GoToStore(const char* filter) {
  // The shop is opened before the filter is applied to it, and a lookup that succeeds is kept for
  // the next visit.
  if (menuGUI_) menuGUI_->OnStoreClick();
  // The shop screen may come with the scene after this screen woke.
  if (!storeGUI_) {
    platform::GameObject* anchor = GetGameObject().Parent();
    if (anchor) storeGUI_ = anchor->GetComponentInChildren<StoreGUI>(true);
  }
  if (storeGUI_) storeGUI_->OnItemClick(filter);
}

// ---- The comparison with the next rival ----

void HomeGUI::OnButtonTeamInfo() {
  // The flag keeps a second call from starting another wait while the panel is open. The button's
  // hit box goes off as well, so the tap that closes the panel cannot also press the button and
  // open it again.
  if (teamInfoOpen_ || !ContainerTeamInfo) return;
  if (auto* area =
          ButtonTeamInfo ? ButtonTeamInfo->GetGameObject().GetComponent<platform::UIHitBox>() : nullptr)
    area->Enabled(false);
  // The values are filled in while the panel is still hidden, so it does not appear with the
  // previous rival's numbers.
  FillTeamInfo();
  ContainerTeamInfo->SetActive(true);
  teamInfoOpen_ = true;
  teamInfoWait_ = StartRoutine(WaitTeamInfoTap());
}

platform::Routine HomeGUI::WaitTeamInfoTap() {
  // The tap that opened the panel is not the one that closes it.
  co_await platform::NextFrame{};
  co_await platform::WaitUntil{[] { return platform::Input::Current().PressedThisFrame(); }};
  teamInfoWait_ = {};  // ends by itself, so the close does not stop it
  CloseTeamInfo();
}

void HomeGUI::CloseTeamInfo() {
  // When the screen is disabled the wait is still pending and has to be stopped here, or a later
  // tap would close the panel a second time.
  StopRoutine(teamInfoWait_);
  teamInfoOpen_ = false;
  if (platform::GameObject* container = ContainerTeamInfo.Get()) {
    container->SetActive(false);
    // The tweens are rewound and enabled while the panel is hidden, which leaves them ready to
    // play from the start at the next opening.
    for (auto* tween : container->GetComponentsInChildren<platform::Tween>(true)) {
      tween->ResetToBeginning();
      tween->Enabled(true);
    }
  }
  if (auto* area =
          ButtonTeamInfo ? ButtonTeamInfo->GetGameObject().GetComponent<platform::UIHitBox>() : nullptr)
    area->Enabled(true);
}

void HomeGUI::OnDisabled() {
  // Leaving the screen ends the wait for the tap with it.
  if (teamInfoOpen_) CloseTeamInfo();
}

namespace {

// The numbers of one side; the zeros stand for a side whose managers are missing.
struct Valores {
  int nivel = 0;
  int entrenamiento = 0;
  int equipamiento = 0;
  int overall = 0;
};

void ShowNumber(platform::GameObject& side, const std::string& path, int value) {
  if (auto* label = On<platform::UILabel>(side.FindChild(path, true)))
    label->Text(platform::text::FormatInt(value));
}

}  // namespace

void HomeGUI::FillTeamInfo() {
  platform::GameObject& container = *ContainerTeamInfo;
  // The first half belongs to the home team, so the player's numbers go there only in a home
  // match. Without a calendar the player is placed as the visitor.
  const bool local = calendario_ && calendario_->IsLocal();
  platform::GameObject* jugador =
      container.FindChild(local ? "PanelFuerzaJugador1" : "PanelFuerzaJugador2", true);
  platform::GameObject* rival =
      container.FindChild(local ? "PanelFuerzaJugador2" : "PanelFuerzaJugador1", true);
  // Past this point both halves exist, whichever side the player is on, so the loop over the flags
  // can use its lookup unchecked.
  if (!jugador || !rival) return;

  Valores propio;
  propio.nivel = playerMNG_ ? playerMNG_->Level : 0;
  propio.entrenamiento = habilidades_ ? habilidades_->getForma() : 0;
  propio.equipamiento = items_ ? items_->getEquipmentPower() : 0;
  propio.overall = superManager_ ? platform::math::RoundHalfEvenToInt(superManager_->GetTotalStrength()) : 0;
  Valores contrario;
  if (const DificultyMNG* dificultad = dificultad_.Get()) {
    contrario.nivel = platform::math::RoundHalfEvenToInt(dificultad->rival_level);
    contrario.entrenamiento = platform::math::RoundHalfEvenToInt(dificultad->rival_training);
    contrario.equipamiento = platform::math::RoundHalfEvenToInt(dificultad->rival_equip);
  }
  // The rival's overall is built from the figures already rounded above. Level 10, training 40 and
  // equipment 30 give (50 + 40 + 30) / 3 = 40.
  contrario.overall = platform::math::RoundHalfEvenToInt(
      static_cast<float>(5 * contrario.nivel + contrario.entrenamiento + contrario.equipamiento) / 3.0f);

  // The flags and short names of the fixture's two sides head the two halves.
  const struct {
    const char* half;
    const std::string& id;
    const platform::Handle<platform::UILabel>& name;
  } lados[] = {{"PanelFuerzaJugador1", idEquipoLocal, LabelLocalTeam},
               {"PanelFuerzaJugador2", idEquipoVisitante, LabelInvitadoTeam}};
  for (const auto& lado : lados) {
    platform::GameObject* half = container.FindChild(lado.half, true);
    if (auto* flag = On<platform::UISprite>(half->FindChild("Sprite_Flag", true))) flag->SpriteName(lado.id);
    if (auto* label = On<platform::UILabel>(half->FindChild("Label_Team", true)))
      label->Text(lado.name ? lado.name->Text() : std::string());
  }

  const auto overall = [this](platform::GameObject& side, int own, int other) {
    ShowNumber(side, "Container_Overall/Label_Num", own);
    // The colour is judged from the side being drawn: at 40 against 35 the player's base is green
    // and the rival's red, and a tie makes both blue.
    if (auto* base = On<platform::UISprite>(side.FindChild("Container_Overall/Base", true)))
      base->Tint(own == other ? colorOverallBlue : own > other ? colorOverallGreen : colorOverallRed);
  };
  overall(*jugador, propio.overall, contrario.overall);
  overall(*rival, contrario.overall, propio.overall);

  const struct {
    const char* number;
    const char* arrow;
    // The member pointer picks the same figure from both sides, so a new row needs only its two
    // paths and its field.
    int Valores::*value;
  } filas[] = {{"Nivel/Label_NivelNumero", "Nivel/Sprite_FlechaNivel", &Valores::nivel},
               {"Entrenamiento/Label_EntrenamientoNumero", "Entrenamiento/Sprite_FlechaEntrenamiento",
                &Valores::entrenamiento},
               {"Equipamiento/Label_EquipamientoNumero", "Equipamiento/Sprite_FlechaEquipamiento",
                &Valores::equipamiento}};
  for (const auto& fila : filas) {
    const int own = propio.*fila.value;
    const int other = contrario.*fila.value;
    ShowNumber(*jugador, fila.number, own);
    ShowNumber(*rival, fila.number, other);
    const std::pair<platform::GameObject*, bool> flechas[] = {{jugador, own > other}, {rival, other > own}};
    for (const auto& [side, higher] : flechas) {
      platform::GameObject* arrow = side->FindChild(fila.arrow, true);
      if (!arrow) continue;
      // Equal figures hide both arrows. Otherwise the higher side gets the upright green arrow,
      // and the lower side the same sprite turned over in red.
      arrow->SetActive(own != other);
      if (auto* sprite = arrow->GetComponent<platform::UISprite>()) {
        sprite->Tint(higher ? colorVerde : colorRojo);
        sprite->Flipped(higher ? platform::UISprite::Flip::Nothing : platform::UISprite::Flip::Vertically);
      }
    }
  }
}

/*
 * Fills the career dashboard from the managers of the menu scene. Each LoadData pulls numbers into
 * the public fields through CopyData, writes them to the widgets through UpdateWidgets, then
 * refreshes the category and checks the full-form achievement. bAnimations decides whether the
 * rings, the energy bar and the strength bar take their final values during the reload or keep
 * what they show for the glide. Managers and neighbouring screens are looked up by Resolve, and
 * the code tests each handle before use, so a scene without some of them still draws with
 * defaults.
 */
#include "menus/HomeGUI.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "career/AgentePersonalMNG.h"
#include "career/EntrenadorPersonalMNG.h"
#include "career/HabilidadesMNG.h"
#include "career/ItemsMNG.h"
#include "career/SuperManager.h"
#include "foundation/Data.h"
#include "foundation/MenuScene.h"
#include "foundation/PlayerMNG.h"
#include "foundation/SoundMNG.h"
#include "match/DificultyMNG.h"
#include "menus/Convocatoria.h"
#include "menus/MenuGUI.h"
#include "menus/NivelGUI.h"
#include "menus/TopEnergyLevelGUI.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/storage/Localization.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Tween.h"
#include "platform/ui/TweenKinds.h"
#include "platform/ui/UIPanel.h"
#include "season/Calendario.h"
#include "season/LogrosMNG.h"
#include "shop/StoreGUI.h"

namespace {

constexpr const char* kEquipoSeleccionado = "EquipoSeleccionado";

std::string Texto(std::string_view key) { return platform::Localization::Current().Get(key); }

std::string Percent(int value) { return platform::text::FormatInt(value) + "%"; }

// Accepts null so that the result of FindChild can be passed straight in; a missing child and a
// child without the component both come back as null.
template <class T>
T* On(platform::GameObject* object) {
  return object ? object->GetComponent<T>() : nullptr;
}

void SetText(const platform::Handle<platform::UILabel>& label, std::string text) {
  if (label) label->Text(std::move(text));
}

void SetFill(const platform::Handle<platform::UISprite>& sprite, float fill) {
  if (sprite) sprite->FillAmount(fill);
}

void SetTint(const platform::Handle<platform::UISprite>& sprite, const platform::Color& color) {
  if (sprite) sprite->Tint(color);
}

// One row of a sprite table: key to picture.
struct Fila {
  std::string_view key;
  std::string_view value;
};

// Linear search where the first matching row wins. The returned view points at a table literal or
// at the caller's fallback, so no string is copied.
std::string_view Buscar(std::span<const Fila> tabla, std::string_view key, std::string_view otherwise) {
  for (const Fila& fila : tabla) {
    if (fila.key == key) return fila.value;
  }
  return otherwise;
}

// A key without a row here is drawn as an empty slot, so a new pair of boots needs a row before it
// can be seen on the screen.
constexpr Fila kBotas[] = {
    {"Botas L1", "Botas3Estrellas"},      {"Botas L2", "Botas10Estrellas"},
    {"Botas L3", "Botas15Estrellas"},     {"Botas L4", "Botas30Estrellas"},
    {"Botas L5", "BotasPago01Estrellas"}, {"Botas L6", "BotasPago02Estrellas"},
    {"Botas L7", "BotasPago03Estrellas"}, {"BotasHalloween", "Item_Boots_08"},
};
constexpr Fila kEspinilleras[] = {
    {"Espin L1", "Espinilleras3Estrellas"},      {"Espin L2", "Espinilleras10Estrellas"},
    {"Espin L3", "Espinilleras15Estrellas"},     {"Espin L4", "Espinilleras30Estrellas"},
    {"Espin L5", "EspinillerasPago01Estrellas"}, {"Espin L6", "EspinillerasPago02Estrellas"},
    {"Espin L7", "EspinillerasPago03Estrellas"},
};
constexpr Fila kMunequeras[] = {
    {"Muneq L1", "Socks3Estrellas"},      {"Muneq L2", "Socks10Estrellas"},
    {"Muneq L3", "Socks15Estrellas"},     {"Muneq L4", "Socks30Estrellas"},
    {"Muneq L5", "SocksPago01Estrellas"}, {"Muneq L6", "SocksPago02Estrellas"},
    {"Muneq L7", "SocksPago03Estrellas"},
};
// Indexed by slot - 1, in the same order as the tables in SpriteEquipo. UpdateEquipo also passes
// these names on as the pictures that must not pop.
constexpr std::string_view kSlotVacio[] = {"BotasSlot", "GuardSlot", "SocksSlot"};
constexpr std::string_view kLataVacia = "LataSlot";
// "EngMax" is the plain coin can and "full_energy" the bolt (the catalogue key ruling).
constexpr Fila kBebidaSprite[] = {
    {"EngMax", "EngMax"},
    {"EngHab", "Energy100+habilidad"},
    {"EngRel", "Energy100+relacion"},
    {"EngHabRel", "Energy100+habilidad+Relacion"},
    {"full_energy", "Rayo"},
};
// Holds the same five keys as kBebidaSprite. A key added to only one of the two would give a
// picture without a name, or a name over the empty can.
constexpr Fila kBebidaNombre[] = {
    {"EngMax", "nrgM"},       {"EngHab", "nrghability"},  {"EngRel", "nrgmotivation"},
    {"EngHabRel", "nrgfull"}, {"full_energy", "nrgbolt"},
};
constexpr Fila kEntrenadores[] = {{"TrainAmateur", "amateurtrainer"},
                                  {"TrainPro", "profesionaltrainer"},
                                  {"super_coach", "galactictrainer"}};
constexpr Fila kAgentes[] = {
    {"amt_coach", "Agente_Amateur"}, {"pro_coach", "Agente_Pro"}, {"exp_coach", "Agente_Galactico"}};

}  // namespace

// ---- Tables and rules ----

std::string_view HomeGUI::SpriteEquipo(int slot, std::string_view key) {
  static constexpr std::span<const Fila> tablas[] = {kBotas, kEspinilleras, kMunequeras};
  // A slot number out of range yields an empty view, not an empty-slot picture, and keeps the
  // index below within the tables.
  if (slot < 1 || slot > 3) return {};
  const auto index = static_cast<std::size_t>(slot - 1);
  return Buscar(tablas[index], key, kSlotVacio[index]);
}

std::string_view HomeGUI::SpriteBebida(std::string_view key) {
  return Buscar(kBebidaSprite, key, kLataVacia);
}
std::string_view HomeGUI::NombreBebida(std::string_view key) { return Buscar(kBebidaNombre, key, {}); }
std::string_view HomeGUI::NombreEntrenador(std::string_view key) { return Buscar(kEntrenadores, key, {}); }
std::string_view HomeGUI::NombreAgente(std::string_view key) { return Buscar(kAgentes, key, {}); }

std::array<float, 3> HomeGUI::FuerzaSegmentos(int level, float entrenamiento, float equipamiento) {
  // The level's share grows up to the last level, so the three shares stay as drawn to level 50.
  const float nivel = static_cast<float>(std::clamp(level, 0, PlayerMNG::kMaxLevel));
  const float l = nivel * kShareNivel / static_cast<float>(PlayerMNG::kMaxLevel);
  const float t = platform::math::Clamp01(entrenamiento) * kShareForma;
  const float e = platform::math::Clamp01(equipamiento) * kShareEquipo;
  using platform::math::Clamp01;
  return {Clamp01(l / 100.0f), Clamp01((l + t) / 100.0f), Clamp01((l + t + e) / 100.0f)};
}

HomeGUI::Convocatoria HomeGUI::StatusConvocado(int status, int energy) const {
  // Any status other than 2 or 1 falls through to red, including the 0 that UpdateConvocatoria
  // uses when there is no manager.
  const platform::Color& color = status == 2 ? colorAzul : status == 1 ? colorNaranja : colorRojo;
  return {convocatoria::Texto(status, energy), color};
}

platform::Color HomeGUI::ChangeBarColor(float fill) const {
  return convocatoria::ColorDeBarra(fill, colorAzul, colorVerde, colorRojo);
}

// Every slot number other than 1 and 2 gives the third key. The reference is to the member itself,
// so its text changes with the next CopyData.
const std::string& HomeGUI::BebidaKey(int slot) const {
  return slot == 1 ? BebidaSlot1 : slot == 2 ? BebidaSlot2 : BebidaSlot3;
}

// ---- Lifecycle ----

void HomeGUI::OnWake() {
  Resolve();
  BindButtons();
}

void HomeGUI::Resolve() {
  // Shells reload the screen before its panel first shows, that is before it wakes.
  resolved_ = true;
  // The flag above is set even if this search fails, so LoadData does not repeat it on each
  // reload. OnWake calls Resolve regardless, which gives a screen that was loaded before waking a
  // second lookup.
  platform::GameObject* managers = platform::GameObject::Find(brivantix::MenuScene::kManagers);
  if (managers) {
    data_ = managers->GetComponent<Data>();
    calendario_ = managers->GetComponent<Calendario>();
    superManager_ = managers->GetComponent<SuperManager>();
    playerMNG_ = managers->GetComponent<PlayerMNG>();
    entrenador_ = managers->GetComponent<EntrenadorPersonalMNG>();
    agente_ = managers->GetComponent<AgentePersonalMNG>();
    habilidades_ = managers->GetComponent<HabilidadesMNG>();
    items_ = managers->GetComponent<ItemsMNG>();
    logros_ = managers->GetComponent<LogrosMNG>();
    // Unlike the other managers, this one is searched for among the children as well.
    dificultad_ = managers->GetComponentInChildren<DificultyMNG>();
  } else {
    platform::LogWarning("HomeGUI: no managers in the scene; the screen keeps its defaults");
  }
  sound_ = SoundMNG::Instance();
  // The screen sits on the main anchor beside the tab bar, the top bars and the shop.
  if (platform::GameObject* anchor = GetGameObject().Parent()) {
    menuGUI_ = anchor->GetComponent<MenuGUI>();
    topEnergy_ = anchor->GetComponentInChildren<TopEnergyLevelGUI>(true);
    storeGUI_ = anchor->GetComponentInChildren<StoreGUI>(true);
    panelMenu_ = anchor->FindChild("Panel_Menu", true);
  }
}

void HomeGUI::BindButtons() {
  // The table pairs a pointer to a button field with a pointer to a handler, so the handles are
  // read from this instance when the loop runs. A further button needs one more row.
  const std::pair<platform::Handle<platform::UIButton> HomeGUI::*, void (HomeGUI::*)()> bindings[] = {
      {&HomeGUI::ButtonLata1, &HomeGUI::OnBebida1Click},
      {&HomeGUI::ButtonLata2, &HomeGUI::OnBebida2Click},
      {&HomeGUI::ButtonLata3, &HomeGUI::OnBebida3Click},
      {&HomeGUI::ButtonBotas, &HomeGUI::OnBotasClick},
      {&HomeGUI::ButtonEspi, &HomeGUI::OnEspiClick},
      {&HomeGUI::ButtonMedias, &HomeGUI::OnGYMClick},
      {&HomeGUI::ButtonTeamInfo, &HomeGUI::OnButtonTeamInfo},
      {&HomeGUI::ButtonTrainer, &HomeGUI::OnTrainerClick},
      {&HomeGUI::ButtonAgente, &HomeGUI::OnAgenteClick},
  };
  for (const auto& [button, call] : bindings) {
    // Buttons not set in the scene are skipped. The lambda takes its own copy of the handler
    // pointer, because it is called long after the local table is gone.
    if (platform::UIButton* widget = (this->*button).Get())
      widget->AddAction(*this, [this, call = call] { (this->*call)(); });
  }
  // The category card is the way to the cups screen.
  if (auto* cups = ButtonCategory ? ButtonCategory->GetComponent<platform::UIButton>() : nullptr) {
    // The menu is tested when the card is clicked, not when it is bound, so the action can be
    // attached even if the menu has not been found.
    cups->AddAction(*this, [this] {
      if (menuGUI_) menuGUI_->OnCopasClick();
    });
  }
}

void HomeGUI::OnStart() {
  // This is the same test FirstPlayTime uses to recognise a returning player. For a new career
  // nothing is loaded here, and the screen waits for a later LoadData call.
  if (playerMNG_ && playerMNG_->bExistSaveData &&
      platform::Preferences::Current().HasKey(kEquipoSeleccionado)) {
    // Both flags must be set before LoadData, since UpdateWidgets reads them: one empties the
    // bars, the other stops SetFinalValues from filling them straight away.
    bAnimations = true;
    bStartAnimations = true;
    LoadData();
    if (dificultad_) dificultad_->Calculate();
  }
}

// ---- The reload ----

void HomeGUI::LoadData() {
  if (!resolved_) Resolve();
  // The order of the steps matters. The manager loads before CopyData reads its fields, and the
  // widgets and the achievement check then work from those copies.
  if (SuperManager* super = superManager_.Get()) super->LoadData();
  if (panelMenu_ && panelMenu_->ActiveInHierarchy() && sound_) sound_->PlayMusica();
  CopyData();
  UpdateWidgets();
  UpdateCategory();
  CheckLogroForma();
}

// Each block runs only if its manager exists; otherwise the fields keep the values of the previous
// reload, or their defaults.
void HomeGUI::CopyData() {
  if (const SuperManager* super = superManager_.Get()) {
    Entrenamiento = static_cast<float>(super->forma) / 100.0f;
    Energia = static_cast<float>(super->CurEnergy) / 100.0f;
    MaxExp = static_cast<float>(super->MaxExp);
    // The field here is a fraction while the manager's CurExp is a count: 150 of 600 becomes 0.25.
    // The test avoids a division by zero when no maximum is known.
    CurExp = super->MaxExp > 0 ? static_cast<float>(super->CurExp) / MaxExp : 0.0f;
    // Home slot k is the quick slot 4 - k.
    BebidaSlot1 = super->BebidaSlot3;
    BebidaSlot2 = super->BebidaSlot2;
    BebidaSlot3 = super->BebidaSlot1;
    BebidaSlot1_Rest = super->BebidaSlot3_Rest;
    BebidaSlot2_Rest = super->BebidaSlot2_Rest;
    BebidaSlot3_Rest = super->BebidaSlot1_Rest;
  }
  if (const ItemsMNG* items = items_.Get()) {
    Equipamiento = static_cast<float>(items->getEquipmentPower()) / 100.0f;
    ItemSlot1 = items->BotasUsingSlot;
    ItemSlot2 = items->EspiUsingSlot;
    ItemSlot3 = items->MuneUsingSlot;
    ItemSlot1_Rest = items->getBotasUsing_Rest();
    ItemSlot2_Rest = items->getEspiUsing_Rest();
    ItemSlot3_Rest = items->getMuneUsing_Rest();
    const Item* worn[] = {items->GetBotasUsingItem(), items->GetEspiUsingItem(), items->GetGymUsingItem()};
    // Level 0 stands both for an empty slot and for a worn piece whose own level is 0.
    // UpdateCounts tells the two apart by the slot key.
    ItemSlot1_Level = worn[0] ? worn[0]->nivel : 0;
    ItemSlot2_Level = worn[1] ? worn[1]->nivel : 0;
    ItemSlot3_Level = worn[2] ? worn[2]->nivel : 0;
  }
  const Calendario* calendario = calendario_.Get();
  // Without a chosen team the fixture fields are left as they were.
  if (calendario && data_ && platform::Preferences::Current().HasKey(kEquipoSeleccionado)) {
    const Equipo* local = calendario->EquipoLocal();
    const Equipo* visitante = calendario->EquipoVisitante();
    // The two sides are replaced together or not at all, so a failed lookup of one does not pair a
    // new team with an old opponent.
    if (local && visitante) {
      // Id and name are both taken from the team that EquipoMostrado returns, not from the
      // calendar entry. UpdateFixture then finds the flag and the short name by that id.
      const Equipo& shownLocal = data_->EquipoMostrado(*local);
      const Equipo& shownVisitante = data_->EquipoMostrado(*visitante);
      idEquipoLocal = shownLocal.id;
      idEquipoVisitante = shownVisitante.id;
      sEquipoLocal = shownLocal.name;
      sEquipoVisitante = shownVisitante.name;
    }
  }
}

// ---- Widgets ----

void HomeGUI::UpdateWidgets() {
  const SuperManager* super = superManager_.Get();
  // Level 1 stands in for a missing player record; SetFinalValues uses the same default, so shield
  // and strength bar agree.
  const int level = playerMNG_ ? playerMNG_->Level : 1;
  // On the first appearance everything that glides is emptied. The strength number is reset along
  // with its label so that it counts up from zero together with the bars.
  if (bStartAnimations) {
    for (auto* sprite : {&RadialEntrenamiento, &RadialEquipamiento, &EnergiaBar, &FuerzaNivelBar,
                         &FuerzaEntrenamientoBar, &FuerzaEquipamientoBar})
      SetFill(*sprite, 0.0f);
    SetText(LabelEnergia, "0%");
    SetText(FuerzaLabel, "0");
    glide_.fuerza = 0.0f;
  }
  // These percentages, the experience bar and the level are written at once even in an animated
  // reload. Only the rings, the energy bar and the strength bar with its number wait for the
  // glide.
  SetText(LabelEntrenamiento, Percent(super ? super->forma : 0));
  SetText(LabelEquipamiento, Percent(items_ ? items_->getEquipmentPower() : 0));
  SetFill(ExperienciaBar, CurExp);
  SetText(LabeliLevel, platform::text::FormatInt(level));
  if (Escudo) Escudo->SpriteName(std::string(NivelGUI::GetSpriteEscudo(level)));
  if (!bAnimations) SetFinalValues();
  UpdateTrainer();
  UpdateAgente();
  UpdateFixture();
  UpdateEquipo();
  UpdateBebidas();
  UpdateCounts();
  UpdateConvocatoria();
  // The tint follows the target energy, not the fill on display, so during a glide the bar already
  // has its final colour.
  SetTint(EnergiaBar, ChangeBarColor(Energia));
}

void HomeGUI::SetFinalValues() {
  SetFill(RadialEntrenamiento, Entrenamiento);
  SetFill(RadialEquipamiento, Equipamiento);
  SetFill(EnergiaBar, Energia);
  // The fill is read back from the sprite so that the label states what is drawn; the copied value
  // serves when there is no bar. Rounding the percentage to two decimals keeps the float error of
  // dividing and multiplying by 100 out of the text.
  const float shown = EnergiaBar ? EnergiaBar->FillAmount() : Energia;
  SetText(LabelEnergia, platform::text::FormatFloat(platform::math::RoundHalfEven(shown * 100.0f, 2)) + "%");
  const auto segmentos = FuerzaSegmentos(playerMNG_ ? playerMNG_->Level : 1, Entrenamiento, Equipamiento);
  SetFill(FuerzaNivelBar, segmentos[0]);
  SetFill(FuerzaEntrenamientoBar, segmentos[1]);
  SetFill(FuerzaEquipamientoBar, segmentos[2]);
  // The number comes from the manager's total strength and is not the sum of the three segments.
  // It is stored in the glide state too, so a later animation starts from what is shown. Halves
  // round to the even neighbour: 62.5 shows 62 and 63.5 shows 64.
  glide_.fuerza = superManager_ ? superManager_->GetTotalStrength() : 0.0f;
  SetText(FuerzaLabel, platform::text::FormatInt(platform::math::RoundHalfEvenToInt(glide_.fuerza)));
}

void HomeGUI::UpdateTrainer() {
  EntrenadorPersonalMNG* entrenador = entrenador_.Get();
  // Without a trainer the name label becomes the prompt to hire one and the count is a red 0. The
  // detail box is left untouched on this path.
  if (!entrenador || !entrenador->hasTrainer()) {
    SetText(Trainer, Texto("gettrainer"));
    SetTint(TrainerRestSprite, colorRojo);
    SetText(TrainerRest, "0");
    return;
  }
  const std::string_view nombre = NombreEntrenador(entrenador->CurrentTrainer);
  // A trainer key missing from the table blanks the label instead of asking the localization for
  // an empty key.
  SetText(Trainer, nombre.empty() ? std::string() : Texto(nombre));
  const int rest = entrenador->getCurrentTrainerRest();
  SetText(TrainerRest, platform::text::FormatInt(rest));
  // Only a positive count changes the tint; at zero the sprite keeps the colour it had.
  if (rest > 0) SetTint(TrainerRestSprite, colorVerde);
  const Entrenador* record = entrenador->dEntrenador().Find(entrenador->CurrentTrainer);
  const int nrg = record ? record->nrg : 0;
  if (!PanelEntrenador) return;
  auto* uno = On<platform::UILabel>(PanelEntrenador->FindChild("Label_1Prop", true));
  auto* dos = On<platform::UILabel>(PanelEntrenador->FindChild("Label_2Prop", true));
  if (uno) uno->Text(Texto("Tienda_RecuperacionNRG") + Percent(nrg));
  // The second line is five points below the first: a record with nrg 20 reads 20% for recovery
  // and 15% for training.
  if (dos) dos->Text(Texto("Tienda_EntrenamientoNRG") + Percent(nrg - 5));
}

void HomeGUI::UpdateAgente() {
  AgentePersonalMNG* agente = agente_.Get();
  // This follows the same pattern as UpdateTrainer: a hire prompt with a red 0, or the name, the
  // remaining count and then the detail box.
  if (!agente || !agente->hasAgente()) {
    SetText(AgenteLabel, Texto("Agente_Contrato"));
    SetTint(AgenteRestSprite, colorRojo);
    SetText(AgenteRestLabel, "0");
    return;
  }
  const std::string_view nombre = NombreAgente(agente->CurrentAgente);
  SetText(AgenteLabel, nombre.empty() ? std::string() : Texto(nombre));
  const int rest = agente->getCurrentAgenteRest();
  SetText(AgenteRestLabel, platform::text::FormatInt(rest));
  if (rest > 0) SetTint(AgenteRestSprite, colorVerde);
  if (!PanelAgente) return;
  // A single bonus figure closes all three lines, so a bonus of 10 puts 10% after the salary, the
  // goal and the sponsorship texts alike.
  const std::string bonus = Percent(agente->getBonusCurrentAgente());
  const std::pair<const char*, const char*> lineas[] = {{"Label_1Prop", "Tienda_Salario"},
                                                        {"Label_2Prop", "Tienda_BonusGolAsis"},
                                                        {"Label_3Prop", "Tienda_Patrocinio"}};
  for (const auto& [child, key] : lineas) {
    if (auto* label = On<platform::UILabel>(PanelAgente->FindChild(child, true)))
      label->Text(Texto(key) + bonus);
  }
}

void HomeGUI::UpdateFixture() {
  // The team id doubles as the name of its flag sprite, so an empty id sets an empty sprite name.
  if (SpriteLocalFlag) SpriteLocalFlag->SpriteName(idEquipoLocal);
  if (SpriteVisitanteFlag) SpriteVisitanteFlag->SpriteName(idEquipoVisitante);
  // The short name stored with a team is itself a localization key. An empty id, an unknown team
  // or missing data gives a blank label.
  auto tla = [this](const std::string& id) {
    const Equipo* equipo = data_ && !id.empty() ? data_->dEquipos.Find(id) : nullptr;
    return equipo ? Texto(equipo->tla) : std::string();
  };
  SetText(LabelLocalTeam, tla(idEquipoLocal));
  SetText(LabelInvitadoTeam, tla(idEquipoVisitante));
  const Calendario* calendario = calendario_.Get();
  // A friendly has no group to describe, so an empty id is passed on, as it is when there is no
  // calendar.
  const std::string grupo = calendario && !calendario->IsAmistoso() ? calendario->IdGrupo() : std::string();
  SetText(LabelTituloMarcador, Texto("nextmatchM") + " - " + (data_ ? data_->DescriptionOfStage(grupo) : ""));
}

void HomeGUI::SetButtonSprite(platform::UIButton* button, std::string_view sprite,
                              std::string_view emptySprite) {
  if (!button) return;
  // A button may have no target sprite; its normal-state picture then serves as the current one.
  // The comparison has to come before the assignments at the end, which overwrite that name.
  platform::UISprite* target = button->SpriteTarget();
  const std::string& current =
      target ? target->SpriteName() : button->StateSprite(platform::UIButton::State::Normal);
  // Reloads are frequent, so the pop is kept for a real change. Going from BotasSlot to
  // Botas3Estrellas pops once, the next reload with the same boots is quiet, and taking them off
  // is quiet too.
  if (sprite != current && sprite != emptySprite) {
    platform::GameObject& object = button->GetGameObject();
    if (auto* pop = object.GetComponent<platform::TweenScale>()) {
      // The tween is rewound first so that one which has already run plays again from its start.
      pop->ResetToBeginning();
      pop->PlayForward();
    }
    if (platform::GameObject* fx = object.FindChild(kEffect, true)) {
      // Switching the effect off before on makes it go through activation again even if it was
      // still active.
      fx->SetActive(false);
      fx->SetActive(true);
    }
  }
  // The picture is set for all three states; otherwise hovering or pressing would bring back the
  // previous item.
  for (auto state : {platform::UIButton::State::Normal, platform::UIButton::State::Hover,
                     platform::UIButton::State::Pressed})
    button->StateSprite(state, std::string(sprite));
  if (target) target->SpriteName(std::string(sprite));
}

void HomeGUI::UpdateEquipo() {
  // The effects of all six buttons are switched off here, the drinks included. UpdateBebidas
  // therefore has to run after this method, or the effect it starts for a new drink would be cut
  // off at once. It also ends an effect left running by an earlier reload.
  for (auto* button : {&ButtonLata1, &ButtonLata2, &ButtonLata3, &ButtonBotas, &ButtonEspi, &ButtonMedias}) {
    platform::GameObject* fx = *button ? (*button)->GetGameObject().FindChild(kEffect, true) : nullptr;
    if (fx) fx->SetActive(false);
  }
  SetButtonSprite(ButtonBotas.Get(), SpriteEquipo(1, ItemSlot1), kSlotVacio[0]);
  SetButtonSprite(ButtonEspi.Get(), SpriteEquipo(2, ItemSlot2), kSlotVacio[1]);
  SetButtonSprite(ButtonMedias.Get(), SpriteEquipo(3, ItemSlot3), kSlotVacio[2]);
}

void HomeGUI::UpdateBebidas() {
  const std::pair<platform::UIButton*, platform::UILabel*> slots[] = {
      {ButtonLata1.Get(), LabelBebida1_name.Get()},
      {ButtonLata2.Get(), LabelBebida2_name.Get()},
      {ButtonLata3.Get(), LabelBebida3_name.Get()}};
  // Slots count from 1 for BebidaKey, while the array of widgets counts from 0.
  for (int slot = 1; slot <= 3; ++slot) {
    const std::string& key = BebidaKey(slot);
    const auto& [button, name] = slots[slot - 1];
    const std::string_view nombre = NombreBebida(key);
    // An empty slot or unknown drink clears the old name, and SpriteBebida falls back to the empty
    // can for the same key.
    if (name) name->Text(nombre.empty() ? std::string() : Texto(nombre));
    SetButtonSprite(button, SpriteBebida(key), kLataVacia);
  }
}

void HomeGUI::UpdateCounts() {
  const Item* botas = items_ ? items_->GetBotasUsingItem() : nullptr;
  if (LabelItem1_Rest) {
    // Boots that are permanent need no count, so the whole box around the label is hidden. The
    // label itself is still switched on below, while its box stays as set here. Only the boots get
    // this test.
    if (platform::GameObject* box = LabelItem1_Rest->GetGameObject().Parent())
      box->SetActive(!(botas && botas->IsPermanent()));
  }
  // The rows hold a reference to the slot keys and raw widget pointers, so they are meant for this
  // call only.
  const struct {
    platform::UILabel* count;
    platform::UISprite* box;
    platform::UILabel* level;
    const std::string& key;
    int rest;
    int nivel;
  } equipo[] = {
      {LabelItem1_Rest.Get(), SpriteItem1_Rest.Get(), LabelItem1_Level.Get(), ItemSlot1, ItemSlot1_Rest,
       ItemSlot1_Level},
      {LabelItem2_Rest.Get(), SpriteItem2_Rest.Get(), LabelItem2_Level.Get(), ItemSlot2, ItemSlot2_Rest,
       ItemSlot2_Level},
      {LabelItem3_Rest.Get(), SpriteItem3_Rest.Get(), LabelItem3_Level.Get(), ItemSlot3, ItemSlot3_Rest,
       ItemSlot3_Level},
  };
  for (const auto& slot : equipo) {
    if (slot.count) {
      slot.count->GetGameObject().SetActive(true);
      slot.count->Text(platform::text::FormatInt(slot.rest));
    }
    if (slot.level) {
      // A level is printed when it is not zero or when the slot is empty. A worn piece with level
      // 0 is labelled as exclusive instead: an empty slot reads level 0, while a filled slot with
      // nivel 0 reads the Exclusivo text.
      slot.level->Text(slot.nivel != 0 || slot.key.empty()
                           ? Texto("level") + "  [ff61ff]" + platform::text::FormatInt(slot.nivel) + "[-]"
                           : Texto("Exclusivo"));
    }
    // Zero and negative counts both turn the box red.
    if (slot.box) slot.box->Tint(slot.rest < 1 ? colorRojo : colorVerde);
  }
  const std::pair<platform::UILabel*, platform::UISprite*> bebidas[] = {
      {LabelBebida1_Rest.Get(), SpirteBebida1_Rest.Get()},
      {LabelBebida2_Rest.Get(), SpirteBebida2_Rest.Get()},
      {LabelBebida3_Rest.Get(), SpirteBebida3_Rest.Get()}};
  // CopyData has already reversed the quick slots into home order, so entry i belongs to the i-th
  // label and box without a further swap.
  const int counts[] = {BebidaSlot1_Rest, BebidaSlot2_Rest, BebidaSlot3_Rest};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& [label, box] = bebidas[i];
    if (label) {
      label->GetGameObject().SetActive(true);
      label->Text(platform::text::FormatInt(counts[i]));
    }
    if (box) {
      box->SpriteName("CuadradoBordes01");
      box->Tint(counts[i] != 0 ? colorVerde : colorRojo);
    }
  }
}

void HomeGUI::UpdateConvocatoria() {
  // Without a manager the screen shows status 0 at energy 0, which StatusConvocado colours red.
  const int status = superManager_ ? superManager_->CheckStatusConvocado() : 0;
  const int energy = superManager_ ? superManager_->CurEnergy : 0;
  Convocatoria convocatoria = StatusConvocado(status, energy);
  // LabelEntrenador and EntrenadorPanel carry the call-up status; the hired trainer is drawn in
  // Trainer and PanelEntrenador. Only the text is moved out of the result, so its colour can still
  // be read afterwards.
  SetText(LabelEntrenador, std::move(convocatoria.text));
  SetTint(EntrenadorPanel, convocatoria.color);
  // With status 2 the panel is blue but the play buttons are green. For the other statuses the
  // buttons share the panel's colour, orange for 1 and red otherwise.
  const platform::Color play = status == 2 ? colorVerde : convocatoria.color;
  SetTint(BotonPlay01, play);
  SetTint(BotonPlay02, play);
}

// ---- Achievement ----

void HomeGUI::CheckLogroForma() {
  // Once per rise to full form: the reload runs after almost every change, and the stage count of
  // the achievement would otherwise fill up with reloads. The target is read, not the ring, which
  // still shows the old value while it glides.
  const bool llena = Entrenamiento >= 1.0f;
  // Only the step from not full to full counts. Reloads with a form of 90, 100, 100, 80 and 100
  // report at the second and the fifth. The flag starts as false, so a first reload at full form
  // counts as a rise.
  const bool subida = llena && !formaLlena_;
  // The state is stored before the early return, so a drop in form is noted as well and arms the
  // next rise.
  formaLlena_ = llena;
  LogrosMNG* logros = logros_.Get();
  if (!subida || !logros) return;
  // The matching achievements are gathered first, one stage each, and handed over in a single call
  // once the loop over dLogros has ended.
  std::vector<std::pair<int, int>> etapas;
  for (const auto& [id, logro] : logros->dLogros) {
    if (logro.descripcion == kLogroForma && !logro.recolectado) etapas.emplace_back(id, 1);
  }
  if (!etapas.empty()) logros->SumarEtapas(etapas);
}

void HomeGUI::Describe(platform::ComponentType<HomeGUI>& type) {
  // Each string is the name under which a prefab sets the field, so a member can be renamed freely
  // but its string has to stay in step with the prefabs. The copied numbers, the slot keys and the
  // animation flags are not listed, because the reload and the glide fill them at run time.
  type.Field("colorAzul", &HomeGUI::colorAzul)
      .Field("colorVerde", &HomeGUI::colorVerde)
      .Field("colorRojo", &HomeGUI::colorRojo)
      .Field("colorNaranja", &HomeGUI::colorNaranja)
      .Field("colorOverallGreen", &HomeGUI::colorOverallGreen)
      .Field("colorOverallRed", &HomeGUI::colorOverallRed)
      .Field("colorOverallBlue", &HomeGUI::colorOverallBlue)
      .Field("RadialEntrenamiento", &HomeGUI::RadialEntrenamiento)
      .Field("RadialEquipamiento", &HomeGUI::RadialEquipamiento)
      .Field("LabelEntrenamiento", &HomeGUI::LabelEntrenamiento)
      .Field("LabelEquipamiento", &HomeGUI::LabelEquipamiento)
      .Field("EnergiaBar", &HomeGUI::EnergiaBar)
      .Field("LabelEnergia", &HomeGUI::LabelEnergia)
      .Field("ExperienciaBar", &HomeGUI::ExperienciaBar)
      .Field("LabeliLevel", &HomeGUI::LabeliLevel)
      .Field("Escudo", &HomeGUI::Escudo)
      .Field("FuerzaNivelBar", &HomeGUI::FuerzaNivelBar)
      .Field("FuerzaEntrenamientoBar", &HomeGUI::FuerzaEntrenamientoBar)
      .Field("FuerzaEquipamientoBar", &HomeGUI::FuerzaEquipamientoBar)
      .Field("FuerzaLabel", &HomeGUI::FuerzaLabel)
      .Field("Trainer", &HomeGUI::Trainer)
      .Field("TrainerRest", &HomeGUI::TrainerRest)
      .Field("TrainerRestSprite", &HomeGUI::TrainerRestSprite)
      .Field("PanelEntrenador", &HomeGUI::PanelEntrenador)
      .Field("AgenteLabel", &HomeGUI::AgenteLabel)
      .Field("AgenteRestLabel", &HomeGUI::AgenteRestLabel)
      .Field("AgenteRestSprite", &HomeGUI::AgenteRestSprite)
      .Field("PanelAgente", &HomeGUI::PanelAgente)
      .Field("ButtonBotas", &HomeGUI::ButtonBotas)
      .Field("ButtonEspi", &HomeGUI::ButtonEspi)
      .Field("ButtonMedias", &HomeGUI::ButtonMedias)
      .Field("LabelItem1_Rest", &HomeGUI::LabelItem1_Rest)
      .Field("LabelItem2_Rest", &HomeGUI::LabelItem2_Rest)
      .Field("LabelItem3_Rest", &HomeGUI::LabelItem3_Rest)
      .Field("SpriteItem1_Rest", &HomeGUI::SpriteItem1_Rest)
      .Field("SpriteItem2_Rest", &HomeGUI::SpriteItem2_Rest)
      .Field("SpriteItem3_Rest", &HomeGUI::SpriteItem3_Rest)
      .Field("LabelItem1_Level", &HomeGUI::LabelItem1_Level)
      .Field("LabelItem2_Level", &HomeGUI::LabelItem2_Level)
      .Field("LabelItem3_Level", &HomeGUI::LabelItem3_Level)
      .Field("ButtonLata1", &HomeGUI::ButtonLata1)
      .Field("ButtonLata2", &HomeGUI::ButtonLata2)
      .Field("ButtonLata3", &HomeGUI::ButtonLata3)
      .Field("LabelBebida1_name", &HomeGUI::LabelBebida1_name)
      .Field("LabelBebida2_name", &HomeGUI::LabelBebida2_name)
      .Field("LabelBebida3_name", &HomeGUI::LabelBebida3_name)
      .Field("LabelBebida1_Rest", &HomeGUI::LabelBebida1_Rest)
      .Field("LabelBebida2_Rest", &HomeGUI::LabelBebida2_Rest)
      .Field("LabelBebida3_Rest", &HomeGUI::LabelBebida3_Rest)
      .Field("SpirteBebida1_Rest", &HomeGUI::SpirteBebida1_Rest)
      .Field("SpirteBebida2_Rest", &HomeGUI::SpirteBebida2_Rest)
      .Field("SpirteBebida3_Rest", &HomeGUI::SpirteBebida3_Rest)
      .Field("SpriteLocalFlag", &HomeGUI::SpriteLocalFlag)
      .Field("SpriteVisitanteFlag", &HomeGUI::SpriteVisitanteFlag)
      .Field("LabelLocalTeam", &HomeGUI::LabelLocalTeam)
      .Field("LabelInvitadoTeam", &HomeGUI::LabelInvitadoTeam)
      .Field("LabelTituloMarcador", &HomeGUI::LabelTituloMarcador)
      .Field("LabelEntrenador", &HomeGUI::LabelEntrenador)
      .Field("EntrenadorPanel", &HomeGUI::EntrenadorPanel)
      .Field("BotonPlay01", &HomeGUI::BotonPlay01)
      .Field("BotonPlay02", &HomeGUI::BotonPlay02)
      .Field("ButtonCategory", &HomeGUI::ButtonCategory)
      .Field("ContainerCategorySteps", &HomeGUI::ContainerCategorySteps)
      .Field("ButtonTeamInfo", &HomeGUI::ButtonTeamInfo)
      .Field("ButtonTrainer", &HomeGUI::ButtonTrainer)
      .Field("ButtonAgente", &HomeGUI::ButtonAgente)
      .Field("ContainerTeamInfo", &HomeGUI::ContainerTeamInfo);
}

// The new-career screen's team picker (continents, flag tiles, the map) and its kit preview (the
// kit colours, the name on the back, the shirt number).
#include <algorithm>

#include "foundation/CamisetaPlana.h"
#include "foundation/Data.h"
#include "foundation/MapaMundi.h"
#include "menus/BanderasPrefab.h"
#include "menus/ConfigPlayer_GUI.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

// Steps one continent on and wraps after the last: with 6 continents, index 5 goes to 0. The
// starting index of -1 also lands on 0, so the first press shows the first continent. The
// continent list is read on demand and kept; while it is empty the call changes nothing, not even
// the grid.
void ConfigPlayer_GUI::OnRightContinenteClick() {
  if (continentes_.empty() && data_) continentes_ = data_->ListContinentesOrdered();
  if (continentes_.empty()) return;
  LimpiarGrid();
  const int count = static_cast<int>(continentes_.size());
  iContinenteOrder = iContinenteOrder + 1 >= count ? 0 : iContinenteOrder + 1;
  MostrarContinente();
}

void ConfigPlayer_GUI::OnLeftContinenteClick() {
  if (continentes_.empty() && data_) continentes_ = data_->ListContinentesOrdered();
  if (continentes_.empty()) return;
  // MostrarContinente only adds tiles, so the old ones have to go first.
  LimpiarGrid();
  const int count = static_cast<int>(continentes_.size());
  // Wraps below zero: with 6 continents, index 0 goes to 5, and the unset -1 goes to 5 as well.
  iContinenteOrder = iContinenteOrder - 1 < 0 ? count - 1 : iContinenteOrder - 1;
  MostrarContinente();
}

// Redraws the current continent without stepping. An index outside the list, such as the initial
// -1, falls back to 0, so this can also make the first draw.
void ConfigPlayer_GUI::SetContinentReload() {
  if (continentes_.empty() && data_) continentes_ = data_->ListContinentesOrdered();
  if (continentes_.empty()) return;
  const int count = static_cast<int>(continentes_.size());
  if (iContinenteOrder < 0 || iContinenteOrder >= count) iContinenteOrder = 0;
  // A redraw clears the grid as a switch does, so each team keeps exactly one tile.
  LimpiarGrid();
  MostrarContinente();
}

// Forgets the enlarged tile along with the tiles themselves, so OnTeamClick does not look for it
// in the next continent's grid. sEquipoSelected is left alone: the chosen team outlives a change
// of continent, though its marker is hidden.
void ConfigPlayer_GUI::LimpiarGrid() {
  sEquipoPrevio.clear();
  if (SpriteItemSelected) SpriteItemSelected->SetActive(false);
  if (!Grid) return;
  for (platform::GameObject* tile : Grid->GetGameObject().Children()) platform::Destroy(*tile);
}

// Needs a filled continentes_ and an iContinenteOrder inside it, since the index is not checked
// here; the three callers see to both before calling.
void ConfigPlayer_GUI::MostrarContinente() {
  const Continente& continente = continentes_[static_cast<std::size_t>(iContinenteOrder)];
  if (ContinentLabel) ContinentLabel->Text(continente.Name());
  // Set before SetTeams, which lists the teams of idContinente.
  idContinente = continente.ID();
  SetTeams();
  if (Mapa) {
    // The new continent is coloured and the pin hidden, as no country of it has been clicked yet.
    Mapa->ColoresPosciones(idContinente);
    Mapa->OcultarPin();
  }
}

void ConfigPlayer_GUI::SetTeams() {
  if (!Grid || !data_) return;
  platform::GameObject& grid = Grid->GetGameObject();
  for (const Equipo& team : data_->ListEquiposOrdered(idContinente)) {
    platform::GameObject* tile = platform::Resources::Current().Instantiate(PrefabBandera, &grid);
    if (!tile) return;  // the template is missing; the resources said so
    // The tile carries the team's ID as its name, and OnTeamClick finds tiles by that name.
    // Renaming tiles would stop the enlarging and shrinking.
    tile->Name(team.ID());
    TeamProperties(*tile, team);
  }
  // Laid out once, after the last tile is in, rather than after each one.
  Grid->Reposition();
}

// Dresses one tile from its team. The tile's own component gets this screen's object and the team
// ID; flag, short name and stars are each looked up by child name, and a child the template lacks
// is passed over.
void ConfigPlayer_GUI::TeamProperties(platform::GameObject& tile, const Equipo& team) {
  if (auto* flag = tile.GetComponent<BanderasPrefab>()) {
    flag->AnchorGUI = &GetGameObject();
    flag->idEquipo = team.ID();
  }
  auto child = [&tile](const char* name) -> platform::GameObject* { return tile.FindChild(name, true); };
  if (auto* sprite =
          child("Sprite_Bandera") ? child("Sprite_Bandera")->GetComponent<platform::UISprite>() : nullptr) {
    // The flag sprites are named by team ID, so an ID needs a sprite of the same name.
    sprite->SpriteName(team.ID());
  }
  if (auto* label = child("Label_Team") ? child("Label_Team")->GetComponent<platform::UILabel>() : nullptr) {
    label->Text(Data::Localize(team.TLA()));
  }
  if (auto* stars = child("Sprite_Estrellas") ? child("Sprite_Estrellas")->GetComponent<platform::UISprite>()
                                              : nullptr) {
    if (const auto sprite = SpriteEstrellas(team.Strength())) stars->SpriteName(*sprite);
  }
}

// Each bound but the last belongs to the next band: 19 gives one star, 20 gives two, 80 gives
// four, 90 to 100 gives five. Negative strengths also give one star.
std::optional<std::string> ConfigPlayer_GUI::SpriteEstrellas(int strength) {
  if (strength < 20) return "star_1";
  if (strength < 50) return "star_2";
  if (strength < 80) return "star_3";
  if (strength < 90) return "star_4";
  if (strength <= 100) return "star_5";
  return std::nullopt;
}

// Gives null when there is no data, nothing is chosen, the ID is unknown or the team is disabled,
// so callers have a single case to test.
const Equipo* ConfigPlayer_GUI::EquipoElegido() const {
  const Equipo* team = data_ && !sEquipoSelected.empty() ? data_->dEquipos.Find(sEquipoSelected) : nullptr;
  return team && team->IsEnabled() ? team : nullptr;
}

// The grid is reached through the marker's parent, so without a marker no tile is scaled, but the
// team is still selected.
void ConfigPlayer_GUI::OnTeamClick(std::string_view idEquipo, const platform::Vector3& worldPosition) {
  platform::GameObject* grid = SpriteItemSelected && SpriteItemSelected->Parent()
                                   ? SpriteItemSelected->Parent()->FindChild("Grid", true)
                                   : nullptr;
  // The old tile is put back to normal before the new one grows. Clicking the same tile twice thus
  // ends at 1.15; in the opposite order the second click would shrink it.
  if (!sEquipoPrevio.empty() && grid) {
    if (platform::GameObject* previous = grid->FindChild(sEquipoPrevio, true)) {
      previous->GetTransform().LocalScale(platform::Vector3::One());
    }
  }
  if (platform::GameObject* tile = grid ? grid->FindChild(idEquipo, true) : nullptr) {
    tile->GetTransform().LocalScale(platform::Vector3(kEscalaElegida, kEscalaElegida, kEscalaElegida));
  }
  sEquipoPrevio = std::string(idEquipo);
  if (SpriteItemSelected) {
    SpriteItemSelected->SetActive(true);
    platform::Transform& marker = SpriteItemSelected->GetTransform();
    // The marker keeps its own depth, in front of the tiles.
    marker.Position(platform::Vector3(worldPosition.x, worldPosition.y, marker.Position().z));
  }
  // Stored before the label update, so what follows already sees the new team. SetCamiseta places
  // the materials and the name texture only; the kit's colours come from SetearEquipacion.
  sEquipoSelected = std::string(idEquipo);
  UpdateNameTeamLabel();
  SetCamiseta();
}

// With no usable team it returns before touching anything, and the preview keeps its former
// colours. Otherwise it writes three colours and the shirt drawing to MatAmigo, the material
// SetCamiseta hands to the kit.
void ConfigPlayer_GUI::SetearEquipacion() {
  const Equipo* team = EquipoElegido();
  if (!team) return;
  numberColor = team->ShirtBaseColor();
  MatAmigo->SetColor(CamisetaPlana::kColorCuerpo, team->ShirtBaseColor());
  MatAmigo->SetColor(CamisetaPlana::kColorDibujo, team->ShirtOverColor());
  MatAmigo->SetColor(CamisetaPlana::kColorPantalon, team->ShortColor());
  // The drawing is matched by texture name against the team's kit type. If two textures share the
  // name the later one is used; if none has it, kit stays empty.
  std::shared_ptr<const platform::Texture> kit;
  for (const auto& texture : ListEquipaciones) {
    if (texture && texture->name == team->KitType()) kit = texture;
  }
  MatAmigo->SetTexture(CamisetaPlana::kTexturaDibujo, kit);
}

void ConfigPlayer_GUI::SeteoLocalizacion() {
  if (Mapa) Mapa->SeteoLocalizacion(sEquipoSelected);
}

void ConfigPlayer_GUI::SetCamiseta() {
  if (!Jugador) return;
  platform::GameObject* kitObject = Jugador->FindChild(CamisetaPlana::kRutaEquipacion, true);
  auto* kit = kitObject ? kitObject->GetComponent<CamisetaPlana>() : nullptr;
  if (!kit) {
    platform::LogError("ConfigPlayer_GUI: the preview footballer has no kit to dress");
    return;
  }
  kit->SetMaterial(MatAmigo);
  kit->SetMaterialNumero(mDorsal);
  // The footballer's separate name object is switched off, because the name is shown through a
  // texture on the kit material instead.
  if (platform::GameObject* name = Jugador->FindChild(kRutaNombre, true)) name->SetActive(false);
  MatAmigo->SetTexture(CamisetaPlana::kTexturaNombre,
                       platform::Resources::Current().GetTexture(kTexturaNombre));
}

// The label's text is the only record of the number. A missing label, or text that gives no number
// from 1 to 11, counts as 1.
int ConfigPlayer_GUI::DorsalMostrado() const {
  const auto shown = Dorsal ? platform::text::ParseIntInRange(Dorsal->Text(), 1, kDorsales) : std::nullopt;
  return shown.value_or(1);
}

void ConfigPlayer_GUI::ShowDorsal(int number) {
  // Clamping first keeps the texture index inside the array: 1 reads entry 0 and 11 reads entry
  // 10.
  number = std::clamp(number, 1, kDorsales);
  if (Dorsal) Dorsal->Text(std::to_string(number));
  mDorsal->SetTexture(CamisetaPlana::kTexturaNumero, TDorsal[static_cast<std::size_t>(number - 1)]);
}

// The turn is asked for even when the number cannot rise, so the back is shown at 11 too. The
// number stops there and does not wrap to 1.
void ConfigPlayer_GUI::CambioDorsalMas() {
  if (PuedeGirar()) GirarJugador();
  const int shown = DorsalMostrado();
  if (shown < kDorsales) ShowDorsal(shown + 1);
}

void ConfigPlayer_GUI::CambioDorsalMenos() {
  if (PuedeGirar()) GirarJugador();
  // At 1 the maximum of 0 and 1 is 1, so the same number is drawn again.
  ShowDorsal(std::max(DorsalMostrado() - 1, 1));
}

bool ConfigPlayer_GUI::PuedeGirar() const {
  // Turned half round the footballer reads y = 1, not -1, so the turn is asked for again; a
  // finished turn asked again stays where it is.
  return Jugador && Jugador->GetTransform().LocalRotation().y > -1.0f;
}

void ConfigPlayer_GUI::GirarJugador() {
  if (Jugador) platform::PlayTweens(*Jugador, true, 0, false);
}

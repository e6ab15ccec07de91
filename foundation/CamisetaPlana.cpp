/*
 * Draws a kit as flat tinted layers and repaints them only when something they show has changed.
 * Each late update first turns on the front or the back according to the rotation, then compares
 * the kit material, both material versions and both printed texts with those of the last painting.
 * Pintar runs when one differs, and what it drew is recorded for the next comparison.
 */
#include "foundation/CamisetaPlana.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Resources.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

namespace {

constexpr platform::Color kGris{0.6f, 0.6f, 0.6f, 1.0f};
constexpr platform::Color kCasiNegro{13 / 255.0f, 13 / 255.0f, 13 / 255.0f, 1.0f};
constexpr platform::Color kCasiBlanco{234 / 255.0f, 234 / 255.0f, 234 / 255.0f, 1.0f};

std::string TextoDe(const platform::Material* material, const char* property) {
  if (!material) return {};
  const auto texture = material->GetTexture(property);
  return texture ? texture->text : std::string();
}

// The weights add up to 1, so channels from 0 to 1 give a brightness from 0 to 1.
float Luma(const platform::Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

}  // namespace

std::vector<std::shared_ptr<const platform::Texture>> CamisetaPlana::TexturasEquipacion() {
  std::vector<std::shared_ptr<const platform::Texture>> texturas;
  for (const char* kit : {"Liso", "Rayas", "Banda", "Cuadros", "Aros", "Mitades"}) {
    texturas.push_back(platform::Resources::Current().GetTexture(kit));
  }
  return texturas;
}

// Number 10 looks up "Dorsal10" and sets its text to "10", which OnLateUpdate later reads back as
// the number to print.
std::shared_ptr<const platform::Texture> CamisetaPlana::TexturaDorsal(int numero) {
  const std::string texto = std::to_string(numero);
  auto textura = platform::Resources::Current().GetTexture("Dorsal" + texto);
  textura->SetText(texto);
  return textura;
}

// On a white body (1.0) a yellow pattern has brightness 0.886; the gap of 0.114 is under 0.2, so
// the text turns near-black. Pure red (0.299) leaves a gap of 0.701 and is kept.
platform::Color CamisetaPlana::ColorDeTexto(const platform::Color& cuerpo, const platform::Color& dibujo) {
  constexpr float kContrasteMinimo = 0.2f;
  if (std::abs(Luma(cuerpo) - Luma(dibujo)) >= kContrasteMinimo) return dibujo;
  return Luma(cuerpo) > 0.5f ? kCasiNegro : kCasiBlanco;
}

// World rotation counts, parents included. At 120 degrees about the vertical the value is -0.5 at
// unit scale, so the back shows; exactly zero still shows the front.
bool CamisetaPlana::MuestraEspalda() const {
  // The x axis drawn backwards: the shirt has turned past a quarter.
  return GetTransform().LocalToWorldMatrix()(0, 0) < 0.0f;
}

void CamisetaPlana::OnLateUpdate() {
  const bool espalda = MuestraEspalda();
  if (Frente && Frente->ActiveSelf() == espalda) Frente->SetActive(!espalda);
  if (Espalda && Espalda->ActiveSelf() != espalda) Espalda->SetActive(espalda);

  // The texts live in the textures, where SetText can change them without going through the
  // material, so they are compared as well as the versions.
  std::string nombre = TextoDe(material_.get(), kTexturaNombre);
  std::string dorsal = TextoDe(numero_.get(), kTexturaNumero);
  const std::uint64_t kit = material_ ? material_->Version() : 0;
  const std::uint64_t numero = numero_ ? numero_->Version() : 0;
  // Two materials may share a version number, hence the pointer check. The recorded versions start
  // at the highest value, so a shirt with no material, whose version reads as 0, still gets its
  // first painting.
  if (dibujadoDe_ == material_.get() && dibujado_.kit == kit && dibujado_.numero == numero &&
      dibujado_.nombre == nombre && dibujado_.dorsal == dorsal) {
    return;
  }
  Pintar(nombre, dorsal);
  dibujadoDe_ = material_.get();
  dibujado_ = {kit, numero, std::move(nombre), std::move(dorsal)};
}

void CamisetaPlana::Pintar(const std::string& nombre, const std::string& dorsal) {
  const platform::Material* kit = material_.get();
  const platform::Color cuerpo = (kit ? kit->GetColor(kColorCuerpo) : std::nullopt).value_or(kGris);
  // Without a pattern colour both colours are equal, so ColorDeTexto cannot return a readable
  // pattern colour and picks near-black or near-white from the body.
  const platform::Color dibujo = (kit ? kit->GetColor(kColorDibujo) : std::nullopt).value_or(cuerpo);
  const platform::Color pantalon = (kit ? kit->GetColor(kColorPantalon) : std::nullopt).value_or(cuerpo);
  const auto textura = kit ? kit->GetTexture(kTexturaDibujo) : nullptr;
  // A texture named "Rayas" selects the sprite "Kit_Rayas"; no texture leaves the name empty,
  // which hides both pattern layers.
  const std::string sprite = textura ? "Kit_" + textura->name : std::string();

  for (const auto* body : {&CuerpoFrente, &CuerpoEspalda}) {
    if (*body) (*body)->Tint(cuerpo);
  }
  for (const auto* pattern : {&DibujoFrente, &DibujoEspalda}) {
    if (!*pattern) continue;
    // A plain kit has no pattern of its own to draw.
    const bool drawn = !sprite.empty() && (*pattern)->HasSprite(sprite);
    (*pattern)->GetGameObject().SetActive(drawn);
    if (drawn) (*pattern)->SpriteName(sprite);
    (*pattern)->Tint(dibujo);
  }
  for (const auto* trim : {&CuelloFrente, &CuelloEspalda}) {
    if (*trim) (*trim)->Tint(dibujo);
  }
  if (Pantalon) Pantalon->Tint(pantalon);
  const platform::Color texto = ColorDeTexto(cuerpo, dibujo);
  if (Nombre) {
    Nombre->Text(nombre);
    Nombre->Tint(texto);
  }
  if (Numero) {
    Numero->Text(dorsal);
    Numero->Tint(texto);
  }
}

void CamisetaPlana::Describe(platform::ComponentType<CamisetaPlana>& type) {
  type.Field("Frente", &CamisetaPlana::Frente)
      .Field("Espalda", &CamisetaPlana::Espalda)
      .Field("CuerpoFrente", &CamisetaPlana::CuerpoFrente)
      .Field("DibujoFrente", &CamisetaPlana::DibujoFrente)
      .Field("CuelloFrente", &CamisetaPlana::CuelloFrente)
      .Field("CuerpoEspalda", &CamisetaPlana::CuerpoEspalda)
      .Field("DibujoEspalda", &CamisetaPlana::DibujoEspalda)
      .Field("CuelloEspalda", &CamisetaPlana::CuelloEspalda)
      .Field("Pantalon", &CamisetaPlana::Pantalon)
      .Field("Nombre", &CamisetaPlana::Nombre)
      .Field("Numero", &CamisetaPlana::Numero);
}

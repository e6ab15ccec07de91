#pragma once
// The kit preview drawn flat until the 3D footballer wears it: a shirt made of tinted layers,
// read from the same kit material properties the footballer's kit shader takes ("_NumColor" the
// body, "_ShirtColor" the pattern and trim, "_ShirtTex" the pattern, "_DecalTex" the name on the
// back) and from the shirt-number material ("_MainTex", the number). It turns with whatever
// rotates it: past a quarter turn the back shows, with the name and the number.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"

namespace platform {
template <class>
class ComponentType;
class GameObject;
class UILabel;
class UISprite;
}  // namespace platform

class CamisetaPlana : public platform::Component {
 public:
  // Where a footballer ("Widgets/JugadorPlano", later the 3D figure) carries his kit.
  static constexpr const char* kRutaEquipacion =
      "PelotaOffset/Jugador/Player:Geometria:Geometria/Player:Geometria:PlayerEquipacion";
  // Kit properties the flat shirt reads; the footballer's shader carries these and its own.
  static constexpr const char* kColorCuerpo = "_NumColor";
  static constexpr const char* kColorDibujo = "_ShirtColor";
  static constexpr const char* kColorPantalon = "_NameColor";
  static constexpr const char* kTexturaDibujo = "_ShirtTex";
  static constexpr const char* kTexturaNombre = "_DecalTex";
  static constexpr const char* kTexturaNumero = "_MainTex";

  // The kit textures, each named after the kit type it draws; every screen that dresses a side
  // looks a team's kit type up among them.
  static std::vector<std::shared_ptr<const platform::Texture>> TexturasEquipacion();
  // The shared texture of a shirt number, which prints that number.
  static std::shared_ptr<const platform::Texture> TexturaDorsal(int numero);

  // The fields a prefab sets: one set of layers per side.
  static void Describe(platform::ComponentType<CamisetaPlana>& type);

  platform::Handle<platform::GameObject> Frente, Espalda;
  platform::Handle<platform::UISprite> CuerpoFrente, DibujoFrente, CuelloFrente;
  platform::Handle<platform::UISprite> CuerpoEspalda, DibujoEspalda, CuelloEspalda, Pantalon;
  platform::Handle<platform::UILabel> Nombre, Numero;

  // The kit material the shirt wears, and the material of its number.
  void SetMaterial(std::shared_ptr<const platform::Material> kit) { material_ = std::move(kit); }
  const platform::Material* GetMaterial() const { return material_.get(); }
  void SetMaterialNumero(std::shared_ptr<const platform::Material> numero) { numero_ = std::move(numero); }

  // Name and number print in the pattern colour, which kits choose to stand out on the body; a
  // pattern colour too close to the body's falls back to near-black or near-white.
  static platform::Color ColorDeTexto(const platform::Color& cuerpo, const platform::Color& dibujo);
  bool MuestraEspalda() const;

 protected:
  void OnLateUpdate() override;

 private:
  struct Dibujado {
    std::uint64_t kit = ~std::uint64_t{0};
    std::uint64_t numero = ~std::uint64_t{0};
    std::string nombre;
    std::string dorsal;
  };

  void Pintar(const std::string& nombre, const std::string& dorsal);

  std::shared_ptr<const platform::Material> material_;
  std::shared_ptr<const platform::Material> numero_;
  const platform::Material* dibujadoDe_ = nullptr;
  Dibujado dibujado_;
};

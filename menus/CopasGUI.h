#pragma once
// The world-cup category ladder of the career menu: one panel per category of the player record
// (under 17 to senior) with its cup, the coin prize for winning it and whether it is completed,
// current or locked. A locked category one step up can be bought with coins: the purchase counts
// as a won campaign of the current category, which the campaign-end pop-up then settles (without
// its prize). The ladder is drawn again every time the panel is shown. The cup picture that the
// top bars, the home screen and the campaign end show is one sprite for every category.

#include <array>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class Calendario;
class InformacionGUI;
class NotificationCenter;
class PlayerMNG;
class PopUpContextualGUI;

class CopasGUI : public platform::Component {
 public:
  // The fields a prefab sets.
  static void Describe(platform::ComponentType<CopasGUI>& type);

  static constexpr int kCategorias = 5;
  static constexpr float kEscalaActual = 1.0f;
  static constexpr float kEscalaOtra = 0.86f;
  // A panel's buy button, below its "Desbloquear".
  static constexpr const char* kBotonComprar = "Boton_Comprar";

  // One category that can be bought: the coins the player must hold (more than the price), the
  // price, the category he must be in, and the toast code when he is not (0: none).
  struct Compra {
    std::string_view clave;
    int monedasNecesarias;
    int precio;
    int categoriaRequerida;
    int toast;
  };
  static constexpr std::array<Compra, 4> kCompras = {{
      {"Mundial19", 150, 100, 0, 0},
      {"Mundial21", 300, 250, 1, 15},
      {"Mundial23", 1200, 1000, 2, 16},
      {"MundialAbs", 3000, 2500, 3, 17},
  }};

  // One cup for every category.
  static constexpr std::string_view GetSpriteCopa(int /*categoria*/) { return "Icon_MenuIcon04_Trophy"; }

  platform::Color ColorFondoSuperada{27.0f / 255.0f, 32.0f / 255.0f, 43.0f / 255.0f, 1.0f};
  platform::Color colorLocked{186.0f / 255.0f, 189.0f / 255.0f, 195.0f / 255.0f, 1.0f};
  platform::Color colorUnlocked{250.0f / 255.0f, 218.0f / 255.0f, 24.0f / 255.0f, 1.0f};
  platform::Color colorCollected{90.0f / 255.0f, 126.0f / 255.0f, 208.0f / 255.0f, 1.0f};
  // Set in the scene: the panels of categories 0 to 4 and the table that lays them out.
  platform::Handle<platform::GameObject> oMundial17, oMundial19, oMundial21, oMundial23, oMundialAbs;
  platform::Handle<platform::GameObject> oTable;
  // The scene's "Managers" and pop-up root when the prefab leaves them unset.
  platform::Handle<platform::GameObject> oManagers, oAnchorPop;
  // Taken when the component wakes.
  platform::Handle<PlayerMNG> oPlayerMNG;
  platform::Handle<Calendario> oCalendario;
  platform::Handle<NotificationCenter> oNotificationCenter;
  platform::Handle<InformacionGUI> oInformacionGUI;
  platform::Handle<PopUpContextualGUI> oPopUp;

  // Draws the five panels from the player's category, lays the table out and scrolls to its start.
  void LoadData();
  void OnDesbloquearClick1() { OnDesbloquear("Mundial19"); }
  void OnDesbloquearClick2() { OnDesbloquear("Mundial21"); }
  void OnDesbloquearClick3() { OnDesbloquear("Mundial23"); }
  void OnDesbloquearClick4() { OnDesbloquear("MundialAbs"); }
  void OnDesbloquear(std::string_view clave);
  void SetGUICompletados(platform::GameObject& panel, bool noCompletado);
  void OnClickSub19Candado() { RutaToques(1); }
  void OnClickSub21Candado() { RutaToques(2); }
  void OnClickSub23Candado() { RutaToques(3); }
  void OnClickSubAbsCandado() { RutaToques(4); }

  // The panel of category 0 to 4.
  platform::GameObject* Panel(int categoria) const;

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnEnabled() override;

 private:
  // Steps 1 to 6 of the filling: every panel's look from the player's category.
  void FillPaneles();
  void FillPanel(platform::GameObject& panel, int categoria, int actual);
  // Whichever of the lock and the buy panel's close button takes the next tap.
  void RutaToques(int categoria);
  // The lock and the close button open and close the buy panel.
  void AbrirCompra(int categoria, bool abrir);
  // Every buy panel closed, its lock taking the taps.
  void CerrarCompras();
  void Reposo(platform::GameObject& panel);
  void BindButtons();
};

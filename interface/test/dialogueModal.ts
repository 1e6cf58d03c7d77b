// jsdom has no `showModal`: here a dialog shown modal is open, its first
// element gets the focus, and Escape sends the top one the platform's
// `cancel`, which closes it unless cancelled. The inert page and the top
// layer's drawing are the real window's, checked by the window tests.
import { elementsDuCycle } from "../fondation/focusEcran";

export function installerDialogueModal(): void {
  if (typeof HTMLDialogElement === "undefined" || typeof HTMLDialogElement.prototype.showModal === "function") return;
  let modales: HTMLDialogElement[] = [];
  const haut = () => {
    modales = modales.filter((d) => d.isConnected && d.open);
    return modales.at(-1);
  };
  HTMLDialogElement.prototype.showModal = function (this: HTMLDialogElement) {
    if (this.open) throw new DOMException("The dialog is already open.", "InvalidStateError");
    this.setAttribute("open", "");
    modales.push(this);
    elementsDuCycle(this)[0]?.focus();
  };
  HTMLDialogElement.prototype.close = function (this: HTMLDialogElement) {
    if (!this.open) return;
    this.removeAttribute("open");
    modales = modales.filter((d) => d !== this);
    this.dispatchEvent(new Event("close"));
  };
  document.addEventListener("keydown", (e) => {
    const dialogue = haut();
    if (e.key !== "Escape" || e.defaultPrevented || !dialogue) return;
    if (dialogue.dispatchEvent(new Event("cancel", { cancelable: true }))) dialogue.close();
  });
}

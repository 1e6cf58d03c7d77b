// Placed by the host in the application's own page before its scripts run.
// The invoke key stays inside this closure; every call carries it.
(() => {
  "use strict";
  const cle = "__VELMOR_CLE__";
  // This run's instance token: the host keeps it across reloads and crashes.
  const jetonInstance = "__VELMOR_JETON__";
  const gestionnaires = window.webkit && window.webkit.messageHandlers;
  const canal = gestionnaires && gestionnaires.velmor;
  if (!canal || Object.prototype.hasOwnProperty.call(window, "__VELMOR_PONT__")) return;

  const documentCourant = crypto.randomUUID();

  function versBase64(donnees) {
    const octets =
      donnees instanceof ArrayBuffer
        ? new Uint8Array(donnees)
        : new Uint8Array(donnees.buffer, donnees.byteOffset, donnees.byteLength);
    let binaire = "";
    const pas = 0x8000;
    for (let i = 0; i < octets.length; i += pas) {
      binaire += String.fromCharCode.apply(null, octets.subarray(i, i + pas));
    }
    return btoa(binaire);
  }

  function depuisBase64(texte) {
    const binaire = atob(texte);
    const octets = new Uint8Array(binaire.length);
    for (let i = 0; i < binaire.length; i++) octets[i] = binaire.charCodeAt(i);
    return octets;
  }

  // Lone surrogates would make the host's JSON reader refuse the whole call.
  function texteBienForme(_cle, valeur) {
    return typeof valeur === "string" ? valeur.toWellFormed() : valeur;
  }

  async function envoyer(commande, args, options) {
    const enveloppe = { cle, doc: documentCourant, commande };
    if (args instanceof ArrayBuffer || ArrayBuffer.isView(args)) {
      enveloppe.corps = versBase64(args);
      enveloppe.entetes = (options && options.headers) || {};
    } else {
      enveloppe.args = args === undefined ? {} : args;
    }
    let texte;
    try {
      texte = await canal.postMessage(JSON.stringify(enveloppe, texteBienForme));
    } catch (e) {
      throw String(e && e.message !== undefined ? e.message : e);
    }
    const reponse = JSON.parse(texte);
    if (Object.prototype.hasOwnProperty.call(reponse, "err")) throw String(reponse.err);
    if (Object.prototype.hasOwnProperty.call(reponse, "octets")) return depuisBase64(reponse.octets);
    return reponse.ok;
  }

  const rappels = new Map();
  let prochainRappel = 1;

  function enregistrerRappel(fonction) {
    const id = prochainRappel++;
    rappels.set(id, fonction);
    return id;
  }

  function retirerRappel(id) {
    rappels.delete(id);
  }

  Object.defineProperty(window, "__VELMOR_PONT__", {
    value: Object.freeze({ envoyer, enregistrerRappel, retirerRappel, libelleFenetre: "main", jetonInstance }),
  });
  Object.defineProperty(window, "__velmorEvenement", {
    value: (id, evenement) => {
      const fonction = rappels.get(id);
      if (fonction) fonction(evenement);
    },
  });

  // The dialog service's page script: alert becomes the native message
  // dialog. confirm stays the web view's own, since a promise would read as
  // "yes" to every caller.
  window.alert = (message) => {
    envoyer("plugin:dialog|message", { message: String(message) }).catch(() => {});
  };
})();

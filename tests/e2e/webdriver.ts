// A small W3C WebDriver client over fetch: only what the window tests use.

export class ErreurWebDriver extends Error {
  constructor(
    readonly code: string,
    message: string,
  ) {
    super(`${code}: ${message}`);
  }
}

// An element as WebDriver names it; scripts returning an element give one.
export type ReferenceElement = { "element-6066-11e4-a52e-4f735466cecb": string };

// One input source of the actions endpoint and its ticks.
export interface SourceActions {
  type: "pointer" | "key";
  id: string;
  parameters?: { pointerType: "mouse" };
  actions: Record<string, unknown>[];
}

// WebDriver's codes of the keys the window tests press.
export const Touches = {
  gauche: "\uE012",
  haut: "\uE013",
  droite: "\uE014",
  bas: "\uE015",
  fin: "\uE010",
  debut: "\uE011",
  echap: "\uE00C",
  maj: "\uE008",
  controle: "\uE009",
  f10: "\uE03A",
  tab: "\uE004",
  entree: "\uE007",
  retourArriere: "\uE003",
} as const;

export class SessionWebDriver {
  private constructor(
    private readonly base: string,
    readonly id: string,
  ) {}

  static async ouvrir(port: number, capacites: Record<string, unknown>, delaiMs?: number): Promise<SessionWebDriver> {
    const base = `http://127.0.0.1:${port}`;
    const valeur = (await requete(base, "POST", "/session", { capabilities: { alwaysMatch: capacites } }, delaiMs)) as {
      sessionId: string;
    };
    return new SessionWebDriver(base, valeur.sessionId);
  }

  // Runs `corps` as a function body in the page; `arguments` holds `args`.
  executer<T>(corps: string, ...args: unknown[]): Promise<T> {
    return requete(this.base, "POST", `/session/${this.id}/execute/sync`, { script: corps, args }) as Promise<T>;
  }

  // As `executer`, for a body that ends by calling `arguments[arguments.length - 1]`.
  executerAsync<T>(corps: string, ...args: unknown[]): Promise<T> {
    return requete(this.base, "POST", `/session/${this.id}/execute/async`, { script: corps, args }) as Promise<T>;
  }

  // Real key presses into the first element matching `css`, after emptying
  // it when `vider`; the page sees them as typed.
  async saisir(css: string, texte: string, vider = false): Promise<void> {
    const trouve = (await requete(this.base, "POST", `/session/${this.id}/element`, {
      using: "css selector",
      value: css,
    })) as Record<string, string>;
    const element = `/session/${this.id}/element/${Object.values(trouve)[0]}`;
    if (vider) await requete(this.base, "POST", `${element}/clear`, {});
    await requete(this.base, "POST", `${element}/value`, { text: texte });
  }

  async definirTaille(largeur: number, hauteur: number): Promise<void> {
    await requete(this.base, "POST", `/session/${this.id}/window/rect`, { width: largeur, height: hauteur });
  }

  // The window's content as PNG bytes. The driver's shot waits for the
  // page's next painted frame, which a still page that does not scroll
  // never gives: an invisible speck keeps one coming meanwhile.
  async capturer(): Promise<Buffer> {
    await this.executer(
      `const point = document.createElement("div");
       point.id = "velmor-capture";
       point.style.cssText = "position:fixed;left:0;top:0;width:1px;height:1px;pointer-events:none";
       document.documentElement.append(point);
       const battre = () => {
         if (!point.isConnected) return;
         point.style.backgroundColor = point.style.backgroundColor === "rgba(0, 0, 0, 0)" ? "rgba(255, 255, 255, 0)" : "rgba(0, 0, 0, 0)";
         requestAnimationFrame(battre);
       };
       requestAnimationFrame(battre);`,
    );
    try {
      const base64 = (await requete(this.base, "GET", `/session/${this.id}/screenshot`)) as string;
      return Buffer.from(base64, "base64");
    } finally {
      await this.executer('document.getElementById("velmor-capture")?.remove()').catch(() => undefined);
    }
  }

  // Real input events through the actions endpoint, then every key and
  // button released.
  async agir(sources: SourceActions[]): Promise<void> {
    await requete(this.base, "POST", `/session/${this.id}/actions`, { actions: sources });
    await requete(this.base, "DELETE", `/session/${this.id}/actions`);
  }

  // A left click at (`dx`, `dy`) from the centre of `element`, brought into
  // view first as an element click would be.
  async cliquerA(element: ReferenceElement, dx = 0, dy = 0): Promise<void> {
    await this.executer("arguments[0].scrollIntoView({ block: 'center', inline: 'nearest' })", element);
    await this.agir([
      {
        type: "pointer",
        id: "souris",
        parameters: { pointerType: "mouse" },
        actions: [
          { type: "pointerMove", duration: 0, origin: element, x: Math.round(dx), y: Math.round(dy) },
          { type: "pointerDown", button: 0 },
          { type: "pointerUp", button: 0 },
        ],
      },
    ]);
  }

  // Each character of `texte` pressed and released (WebDriver codes such as
  // "\uE004" for Tab included).
  taper(texte: string): Promise<void> {
    const actions = [...texte].flatMap((c) => [
      { type: "keyDown", value: c },
      { type: "keyUp", value: c },
    ]);
    return this.agir([{ type: "key", id: "clavier", actions }]);
  }

  // Presses `touches` one after the other, each down then up, in one request
  // (as quickly as a user pressing a key several times).
  touches(...touches: string[]): Promise<void> {
    return this.taper(touches.join(""));
  }

  // Presses `touche` while `modificateur` is held.
  toucheAvec(modificateur: string, touche: string): Promise<void> {
    const actions = [
      { type: "keyDown", value: modificateur },
      { type: "keyDown", value: touche },
      { type: "keyUp", value: touche },
      { type: "keyUp", value: modificateur },
    ];
    return this.agir([{ type: "key", id: "clavier", actions }]);
  }

  async fermer(): Promise<void> {
    await requete(this.base, "DELETE", `/session/${this.id}`).catch(() => undefined);
  }
}

async function requete(
  base: string,
  methode: string,
  chemin: string,
  corps?: unknown,
  delaiMs = 60_000,
): Promise<unknown> {
  const reponse = await fetch(base + chemin, {
    method: methode,
    headers: { "content-type": "application/json" },
    body: corps === undefined ? undefined : JSON.stringify(corps),
    // A request the driver never answers fails with its name, instead of
    // leaving the test to its overall limit.
    signal: AbortSignal.timeout(delaiMs),
  }).catch((e: unknown) => {
    throw new Error(`WebDriver ${methode} ${chemin}: ${String(e)}`);
  });
  const json = (await reponse.json()) as { value: unknown };
  const valeur = json.value as { error?: string; message?: string } | null;
  if (!reponse.ok || (valeur && typeof valeur === "object" && "error" in valeur && valeur.error)) {
    throw new ErreurWebDriver(String(valeur?.error), String(valeur?.message ?? ""));
  }
  return json.value;
}

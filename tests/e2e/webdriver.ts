// A small W3C WebDriver client over fetch: only what the window tests use.

export class ErreurWebDriver extends Error {
  constructor(
    readonly code: string,
    message: string,
  ) {
    super(`${code}: ${message}`);
  }
}

// WebDriver's codes of the keys the window tests press.
export const Touches = {
  gauche: "\uE012",
  haut: "\uE013",
  droite: "\uE014",
  bas: "\uE015",
  echap: "\uE00C",
  maj: "\uE008",
  f10: "\uE03A",
} as const;

export class SessionWebDriver {
  private constructor(
    private readonly base: string,
    readonly id: string,
  ) {}

  static async ouvrir(port: number, capacites: Record<string, unknown>): Promise<SessionWebDriver> {
    const base = `http://127.0.0.1:${port}`;
    const valeur = (await requete(base, "POST", "/session", { capabilities: { alwaysMatch: capacites } })) as {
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

  async definirTaille(largeur: number, hauteur: number): Promise<void> {
    await requete(this.base, "POST", `/session/${this.id}/window/rect`, { width: largeur, height: hauteur });
  }

  // The window's content as PNG bytes.
  async capturer(): Promise<Buffer> {
    const base64 = (await requete(this.base, "GET", `/session/${this.id}/screenshot`)) as string;
    return Buffer.from(base64, "base64");
  }

  // Presses `touches` one after the other, each down then up, in one request
  // (as quickly as a user pressing a key several times).
  async touches(...touches: string[]): Promise<void> {
    const actions = touches.flatMap((t) => [
      { type: "keyDown", value: t },
      { type: "keyUp", value: t },
    ]);
    await requete(this.base, "POST", `/session/${this.id}/actions`, { actions: [{ type: "key", id: "clavier", actions }] });
  }

  // Presses `touche` while `modificateur` is held.
  async toucheAvec(modificateur: string, touche: string): Promise<void> {
    const actions = [
      { type: "keyDown", value: modificateur },
      { type: "keyDown", value: touche },
      { type: "keyUp", value: touche },
      { type: "keyUp", value: modificateur },
    ];
    await requete(this.base, "POST", `/session/${this.id}/actions`, { actions: [{ type: "key", id: "clavier", actions }] });
  }

  async fermer(): Promise<void> {
    await requete(this.base, "DELETE", `/session/${this.id}`).catch(() => undefined);
  }
}

async function requete(base: string, methode: string, chemin: string, corps?: unknown): Promise<unknown> {
  const reponse = await fetch(base + chemin, {
    method: methode,
    headers: { "content-type": "application/json" },
    body: corps === undefined ? undefined : JSON.stringify(corps),
  });
  const json = (await reponse.json()) as { value: unknown };
  const valeur = json.value as { error?: string; message?: string } | null;
  if (!reponse.ok || (valeur && typeof valeur === "object" && "error" in valeur && valeur.error)) {
    throw new ErreurWebDriver(String(valeur?.error), String(valeur?.message ?? ""));
  }
  return json.value;
}

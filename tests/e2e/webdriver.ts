// A small W3C WebDriver client over fetch: only what the window tests use.

export class ErreurWebDriver extends Error {
  constructor(
    readonly code: string,
    message: string,
  ) {
    super(`${code}: ${message}`);
  }
}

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

  // Real key presses into the first element matching `css`, after emptying
  // it when `vider`; the page sees them as typed.
  async taper(css: string, texte: string, vider = false): Promise<void> {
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

  // The window's content as PNG bytes.
  async capturer(): Promise<Buffer> {
    const base64 = (await requete(this.base, "GET", `/session/${this.id}/screenshot`)) as string;
    return Buffer.from(base64, "base64");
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

import { currentHostWindow } from "../hote/hote";

// The program ends with its window.
export async function quitter(): Promise<void> {
  await currentHostWindow().destroy();
}

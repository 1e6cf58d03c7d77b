// Every interface test waits for conditions, not for time: the screens read
// through the real host services, which a loaded machine makes slower, so a
// condition gets well over the library's default second to come true.
import { configure } from "@testing-library/dom";
import { installerDialogueModal } from "./dialogueModal";

configure({ asyncUtilTimeout: 30_000 });
installerDialogueModal();

import "./style.css";
import { RoutesApplication } from "./composition/routes";
import { chargerPolices } from "./stockage/chargerPolices";
import { demarrer } from "./stockage/demarrer";

// The start benchmark reads it back: the entry's modules are evaluated.
performance.mark("velmor:script");
chargerPolices();
// Shows the fatal page itself when the start fails.
void demarrer(<RoutesApplication />);

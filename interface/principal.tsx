import "./style.css";
import { RoutesApplication } from "./composition/routes";
import { pageRelanceeSansReponse } from "./fondation/relanceSansReponse";
import { chargerPolices } from "./stockage/chargerPolices";
import { demarrer } from "./stockage/demarrer";

// The start benchmark reads it back: the entry's modules are evaluated.
performance.mark("velmor:script");
chargerPolices();
// Before anything else reads or rewrites the address.
pageRelanceeSansReponse();
// Shows the fatal page itself when the start fails.
void demarrer(<RoutesApplication />);

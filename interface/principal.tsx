import "./style.css";
import { RoutesApplication } from "./composition/routes";
import { chargerPolices } from "./stockage/chargerPolices";
import { demarrer } from "./stockage/demarrer";

chargerPolices();
// Shows the fatal page itself when the start fails.
void demarrer(<RoutesApplication />);

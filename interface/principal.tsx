import "./style.css";
import { chargerPolices } from "./stockage/chargerPolices";
import { RoutesApplication } from "./composition/routes";
import { afficherErreurFatale } from "./stockage/afficherErreurFatale";
import { demarrer } from "./stockage/demarrer";

chargerPolices();
demarrer(<RoutesApplication />).catch(afficherErreurFatale);

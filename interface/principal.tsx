import "./style.css";
import { RoutesApplication } from "./composition/routes";
import { afficherErreurFatale } from "./stockage/afficherErreurFatale";
import { chargerPolices } from "./stockage/chargerPolices";
import { demarrer } from "./stockage/demarrer";

chargerPolices();
demarrer(<RoutesApplication />).catch(afficherErreurFatale);

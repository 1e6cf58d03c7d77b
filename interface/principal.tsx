import "./style.css";
import { RoutesApplication } from "./composition/routes";
import { afficherErreurFatale } from "./stockage/afficherErreurFatale";
import { demarrer } from "./stockage/demarrer";

demarrer(<RoutesApplication />).catch(afficherErreurFatale);

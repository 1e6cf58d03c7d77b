import "./style.css";
import { afficherErreurFatale } from "./stockage/afficherErreurFatale";
import { demarrer } from "./stockage/demarrer";

demarrer().catch(afficherErreurFatale);

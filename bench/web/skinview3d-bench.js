// Ten walking figures in one skinview3d viewer: the viewer's own player and
// nine more PlayerObjects in its scene, each with its own skin texture and
// its own WalkingAnimation, placed in rows on the ground like the app's
// page of figures and seen from above and in front. The viewer's render
// loop is paused; this file runs one on requestAnimationFrame instead, so
// that both loops cannot draw a frame twice.
//
// window.dlDrawFrames(n): advances the animations by 1/60 s and draws, n
// times in a row, then reads one pixel back so that the GPU has finished;
// returns the milliseconds it took.

import {CanvasTexture, NearestFilter} from 'three';
import {PlayerObject, SkinViewer, WalkingAnimation} from 'skinview3d';
import {inferModelType, loadImage, loadSkinToCanvas} from 'skinview-utils';

const kWidth = 540;
const kHeight = 960;
const kFigures = 10;
// Three rows of 3, 4 and 3 figures, 40 units apart (a figure is 32 tall).
const kPlaces = [
  [-40, -80], [0, -80], [40, -80],
  [-60, 0], [-20, 0], [20, 0], [60, 0],
  [-40, 80], [0, 80], [40, 80],
];

const params = new URLSearchParams(location.search);
const skinsUrl = params.get('skins') || '/build/test/assets/Skins/';

// The first ten 64x64 skins of the catalogue (the 64x32 ones are left out,
// so every figure has the same layers).
async function loadSkins() {
  const skins = [];
  for (let n = 0; skins.length < kFigures && n < 100; ++n) {
    const image = await loadImage(skinsUrl + n + '.png');
    if (image.naturalWidth === 64 && image.naturalHeight === 64) skins.push(image);
  }
  if (skins.length < kFigures) throw new Error('fewer than ' + kFigures + ' 64x64 skins under ' + skinsUrl);
  return skins;
}

function dressed(player, image) {
  const canvas = document.createElement('canvas');
  loadSkinToCanvas(canvas, image);
  const texture = new CanvasTexture(canvas);
  texture.magFilter = NearestFilter;
  texture.minFilter = NearestFilter;
  player.skin.map = texture;
  player.skin.modelType = inferModelType(canvas);
  player.skin.visible = true;
  player.cape.visible = false;
  return player;
}

async function start() {
  const skins = await loadSkins();
  const viewer = new SkinViewer({
    canvas: document.getElementById('canvas'),
    width: kWidth,
    height: kHeight,
    pixelRatio: 1,
    renderPaused: true,
    enableControls: false,
    fov: 50,
  });
  viewer.fxaaPass.enabled = false;
  viewer.background = 0x87c2f5;

  const players = [viewer.playerObject];
  for (let i = 1; i < kFigures; ++i) {
    const player = new PlayerObject();
    viewer.scene.add(player);
    players.push(player);
  }
  const walks = players.map((player, i) => {
    dressed(player, skins[i]);
    player.position.set(kPlaces[i][0], 0, kPlaces[i][1]);
    const walk = new WalkingAnimation();
    walk.progress = i * 0.37;  // out of step with each other
    return walk;
  });

  viewer.camera.position.set(0, 150, 230);
  viewer.camera.lookAt(0, 0, 0);
  viewer.camera.updateProjectionMatrix();

  const step = (dt) => {
    for (let i = 0; i < kFigures; ++i) walks[i].update(players[i], dt);
    viewer.render();
  };

  const gl = viewer.renderer.getContext();
  const pixel = new Uint8Array(4);
  window.dlDrawFrames = (n) => {
    const t0 = performance.now();
    for (let i = 0; i < n; ++i) step(1 / 60);
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    return performance.now() - t0;
  };

  let last = null;
  const frame = (now) => {
    step(last === null ? 0 : Math.min((now - last) / 1000, 0.1));
    last = now;
    requestAnimationFrame(frame);
  };
  requestAnimationFrame((now) => {
    frame(now);
    console.log('skinview3d: ready');
  });
}

start().catch((e) => console.log('skinview3d: failed: ' + e.message));
